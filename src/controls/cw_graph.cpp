/*
 * A graph widget built on a QwtPlot that keeps named traces, named cursor markers and one X and
 * one Y axis, and turns mouse use on it into signals and drags. Each Plot record owns its samples,
 * and a TraceItem attached to the plot draws straight from that vector; each Cursor record drives
 * a QwtPlotMarker through applyCursor. Every change ends in scheduleReplot, which folds changes
 * into one replot when a single-shot timer fires, while a paint that comes first pulls the pending
 * replot forward. Colours are kept as BGR integers and turned into QColor by colorFromBgr.
 * Presses, moves and releases on the canvas are turned into axis values and emitted; a left-button
 * drag moves a cursor, pans or zooms according to the track mode current at the press.
 */
#include "controls/cw_graph.h"

#include "controls/cw_color.h"
#include "controls/cw_graph_trace.h"
#include "controls/picture_file.h"
#include "controls/qwt_headers.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <qwt_scale_draw.h>

namespace kv {

namespace {

// Short axis labels without the locale's thousands separator (the X axis counts samples: "1000").
class PlainScaleDraw : public QwtScaleDraw
{
  public:
    // Four significant digits in 'g' form: 1000 gives "1000" and 0.1 gives "0.1", with no group
    // separator.
    QwtText label(double value) const override { return QString::number(value, 'g', 4); }
};

// A plot that reports each layout once it is done (its scales and canvas in their final place).
class LaidOutPlot : public QwtPlot
{
  public:
    // `laidOut` runs after every layout of the plot, not only the first.
    LaidOutPlot(QWidget* parent, std::function<void()> laidOut)
        : QwtPlot(parent), laidOut_(std::move(laidOut))
    {
    }
    void updateLayout() override
    {
        // The base layout runs first, so the callback sees the scales and canvas in their new
        // places.
        QwtPlot::updateLayout();
        laidOut_();
    }

  private:
    std::function<void()> laidOut_;
};

// The axes get 10 and 8 major divisions; the centre cross gets 5 minor ticks per division, so 49
// inner ticks on the horizontal line and 39 on the vertical one.
constexpr int XDivisions = 10;
constexpr int YDivisions = 8;
constexpr int MinorTicksPerDivision = 5;
constexpr int GrabPixels = 6;    // how near a press must be to grab a cursor line
constexpr int MinZoomPixels = 3; // a smaller rectangle is a click, not a zoom

// Behind the plots: the plot-area picture (scaled to the plot area) and the oscilloscope's centre
// cross with its minor ticks.
class PlotFaceItem : public QwtPlotItem
{
  public:
    // Z of -100 keeps the face below the traces (10) and the cursor markers (20).
    PlotFaceItem() { setZ(-100); }
    // setPlotAreaImage finds this item by this exact rtti, so no other item may report it.
    int rtti() const override { return QwtPlotItem::Rtti_PlotUserItem; }
    void setImage(const QImage& image) { image_ = image; }

    void draw(QPainter* painter, const QwtScaleMap&, const QwtScaleMap&,
              const QRectF& area) const override
    {
        // A picture, when set, replaces the drawn cross entirely.
        if (!image_.isNull()) {
            painter->drawImage(area, image_);
            return;
        }
        painter->setPen(QPen(QColor(110, 110, 110), 1));
        const QPointF c = area.center();
        painter->drawLine(QPointF(area.left(), c.y()), QPointF(area.right(), c.y()));
        painter->drawLine(QPointF(c.x(), area.top()), QPointF(c.x(), area.bottom()));
        // With a canvas 500 pixels wide, dx = 500 / 50 = 10, so ticks 6 pixels tall sit at x 10,
        // 20, ... 490 from the left.
        const double dx = area.width() / (XDivisions * MinorTicksPerDivision);
        for (int i = 1; i < XDivisions * MinorTicksPerDivision; ++i) {
            const double x = area.left() + i * dx;
            painter->drawLine(QPointF(x, c.y() - 3), QPointF(x, c.y() + 3));
        }
        const double dy = area.height() / (YDivisions * MinorTicksPerDivision);
        for (int i = 1; i < YDivisions * MinorTicksPerDivision; ++i) {
            const double y = area.top() + i * dy;
            painter->drawLine(QPointF(c.x() - 3, y), QPointF(c.x() + 3, y));
        }
    }

  private:
    QImage image_;
};

// One trace through (xFirst + i * xIncrement, y[i]), drawn in the shape TraceShapeFor gives. The
// pixel buffers are kept between paints.
class TraceItem : public QwtPlotItem
{
  public:
    TraceItem() { setZ(10); }
    // One above the face item's rtti, so setPlotAreaImage never casts a trace to PlotFaceItem.
    int rtti() const override { return QwtPlotItem::Rtti_PlotUserItem + 1; }
    void setPen(const QPen& pen) { pen_ = pen; }
    // Only the pointer is kept, so the vector must stay at its address; Plot records are held
    // through unique_ptr, so growing plots_ does not move them.
    void setData(const QVector<double>* y, double xFirst, double xIncrement)
    {
        y_ = y;
        xFirst_ = xFirst;
        xIncrement_ = xIncrement;
    }

    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
              const QRectF& area) const override
    {
        // A zero increment would divide by zero in visiblePoints, so such a trace, like an empty
        // one, draws nothing.
        if (!y_ || y_->isEmpty() || xIncrement_ == 0.0)
            return;
        visiblePoints(xMap, yMap, area);
        // The shape holds either column lines, drawn as separate lines, or a polyline; a polyline
        // with a pen wider than 1 is split into segments by PolylineSegments and drawn as lines.
        TraceShapeFor(points_, area.width(), shape_);
        painter->setPen(pen_);
        if (!shape_.columns.isEmpty()) {
            painter->drawLines(shape_.columns);
        } else if (pen_.width() <= 1) {
            painter->drawPolyline(shape_.polyline);
        } else {
            PolylineSegments(shape_.polyline, segments_);
            painter->drawLines(segments_);
        }
    }

  private:
    // Only the points over the plot area (and one beyond each side) are drawn: the view shows a
    // third of a record. The plot area reaches past the X axis's last division, to make room for
    // its label, and the trace goes on to the area's edge where the record has points for it.
    void visiblePoints(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& area) const
    {
        // The canvas edges are turned back into X values, and min/max keep the span ordered even
        // for an inverted map or a negative increment.
        const double left = xMap.invTransform(area.left());
        const double right = xMap.invTransform(area.right());
        const double lo = std::min(left, right);
        const double hi = std::max(left, right);
        const double a = (lo - xFirst_) / xIncrement_;
        const double b = (hi - xFirst_) / xIncrement_;
        const int last = y_->size() - 1;
        // Example: xFirst 0, increment 1, view 500 to 1000, 1000 samples: a = 500, b = 1000, first
        // = 499 and end = 1001 clamped to 999, so 501 points are mapped.
        const int first = int(std::clamp(std::floor(std::min(a, b)) - 1, 0.0, double(last)));
        const int end = int(std::clamp(std::ceil(std::max(a, b)) + 1, 0.0, double(last)));
        points_.resize(end - first + 1);
        for (int i = first; i <= end; ++i)
            points_[i - first] =
                QPointF(xMap.transform(xFirst_ + i * xIncrement_), yMap.transform((*y_)[i]));
    }

    QPen pen_;
    const QVector<double>* y_ = nullptr;
    double xFirst_ = 0.0;
    double xIncrement_ = 1.0;
    // Mutable so that the const draw can reuse these buffers' storage from paint to paint.
    mutable QVector<QPointF> points_;
    mutable TraceShape shape_;
    mutable QVector<QLineF> segments_;
};

// Builds count + 1 evenly spaced major ticks with no minor or medium ones; limits given in either
// order are sorted.
QwtScaleDiv divisions(double minimum, double maximum, int count, bool downward)
{
    double lo = std::min(minimum, maximum);
    double hi = std::max(minimum, maximum);
    // A span under 1e-12 is widened to 1, so a scale never has zero length.
    if (hi - lo < 1e-12)
        hi = lo + 1.0;
    QList<double> major;
    // Example: 500 to 1000 with 10 divisions gives ticks at 500, 550, ... 1000.
    for (int i = 0; i <= count; ++i)
        major.append(lo + (hi - lo) * i / count);
    QwtScaleDiv div(lo, hi, QList<double>(), QList<double>(), major);
    // Inverting puts the maximum at the top of the screen's lower end, so a downward Y axis grows
    // towards the bottom.
    if (downward)
        div.invert();
    return div;
}

// The button of one event as a code: left 1, right 2, middle 4, any other 0.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// All held buttons as bits in the same codes, so left and right together give 3.
int buttonsCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

// Shift 1, Control 2, Alt 4, added together: Shift with Control gives 3.
int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

struct CwGraph::Plot
{
    QString name;
    // The item reads `y` through a pointer, so `y` must change only through plotY, which re-points
    // the item.
    TraceItem* curve = nullptr; // owned by the QwtPlot
    QVector<double> y;
    double xFirst = 0.0;
    double xIncrement = 1.0;
    // A BGR integer, as every colour this widget takes and returns.
    int color = 0x00FF00;
    int lineWidth = 1;
    bool visible = true;
};

struct CwGraph::Cursor
{
    QString name;
    QwtPlotMarker* marker = nullptr; // owned by the QwtPlot
    double x = 0.0;
    double y = 0.0;
    int color = 0xFFFFFF;
    bool visible = true;
    int snapMode = SnapFloating;
    // The name of the plot to snap to; empty means the first visible plot that has data.
    QString plot;
    int crosshair = CrosshairBoth;
    int point = PointNone;
};

// The layout has no margins, so the plot normally covers the whole widget.
CwGraph::CwGraph(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    plot_ = new LaidOutPlot(this, [this] {
        // The size is recorded only when the plot fills the widget; otherwise an invalid QSize,
        // which never equals size(), keeps yAxisEndRows answering nothing.
        laidOutSize_ = plot_->geometry() == rect() ? size() : QSize();
        Q_EMIT yAxisPlaced();
    });
    layout->addWidget(plot_);
    // Automatic replots are off; every change waits for the replot timer instead.
    plot_->setAutoReplot(false);

    QPalette pal = plot_->palette();
    pal.setColor(QPalette::Window, colorFromBgr(face::Background));
    pal.setColor(QPalette::WindowText, colorFromBgr(face::Label));
    pal.setColor(QPalette::Text, colorFromBgr(face::Label));
    plot_->setPalette(pal);
    plot_->setAutoFillBackground(true);

    auto* canvas = new QwtPlotCanvas();
    canvas->setFrameStyle(int(QFrame::Box) | int(QFrame::Plain));
    canvas->setLineWidth(1);
    canvas->setCursor(Qt::CrossCursor);
    // The plot around the canvas has no tracking set, so on the axes and margins moves arrive only
    // with a button held.
    canvas->setMouseTracking(true); // moves without a button are reported too
    plot_->setCanvas(canvas);
    // Applies the initial plotAreaColor_ to the new canvas.
    updateCanvasBackground();

    auto* faceItem = new PlotFaceItem();
    faceItem->attach(plot_);

    // Only major grid lines, dotted; they follow the major ticks that applyAxes sets.
    grid_ = new QwtPlotGrid();
    grid_->setMajorPen(QColor(90, 90, 90), 0, Qt::DotLine);
    grid_->enableXMin(false);
    grid_->enableYMin(false);
    grid_->attach(plot_);

    plot_->setAxisScaleDraw(QwtPlot::xBottom, new PlainScaleDraw());
    plot_->setAxisScaleDraw(QwtPlot::yLeft, new PlainScaleDraw());

    // Both the canvas and the plot around it are watched, for paints and for mouse events.
    canvas->installEventFilter(this);
    plot_->installEventFilter(this);
    // A child of the canvas, so its geometry is in the same canvas pixels as the canvas's mouse
    // events.
    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, canvas);
    rubberBand_->hide();
    // Single shot: the first change starts it and later changes inside the interval ride on the
    // same replot.
    replotTimer_ = new QTimer(this);
    replotTimer_->setSingleShot(true);
    replotTimer_->setInterval(ReplotIntervalMs);
    connect(replotTimer_, &QTimer::timeout, plot_, &QwtPlot::replot);
    // Pushes the initial x_ and y_ ranges to the plot's scales.
    applyAxes();
}

CwGraph::~CwGraph() = default;

// --- plots ---------------------------------------------------------------------------------

CwGraph::Plot* CwGraph::findPlot(const QString& name) const
{
    // Linear search, first match; addPlot keeps names unique.
    for (const auto& p : plots_) {
        if (p->name == name)
            return p.get();
    }
    return nullptr;
}

// Indexes are 1-based. A name already present returns its index and leaves its colour unchanged:
// with three plots, adding the second's name again gives 2.
int CwGraph::addPlot(const QString& name, int bgr)
{
    for (size_t i = 0; i < plots_.size(); ++i) {
        if (plots_[i]->name == name)
            return int(i) + 1;
    }
    auto p = std::make_unique<Plot>();
    p->name = name;
    p->color = bgr;
    p->curve = new TraceItem();
    // The new trace starts with a 1-pixel pen, matching Plot's default lineWidth.
    p->curve->setPen(QPen(colorFromBgr(bgr), 1));
    p->curve->setData(&p->y, p->xFirst, p->xIncrement);
    p->curve->attach(plot_);
    plots_.push_back(std::move(p));
    scheduleReplot();
    // The new plot is last, so the count is its 1-based index.
    return plotCount();
}

QStringList CwGraph::plotNames() const
{
    QStringList names;
    for (const auto& p : plots_)
        names.append(p->name);
    return names;
}

QString CwGraph::plotName(int index) const
{
    // 1-based; an index outside 1..count gives a null string.
    return index >= 1 && index <= plotCount() ? plots_[index - 1]->name : QString();
}

bool CwGraph::hasPlot(const QString& name) const
{
    return findPlot(name) != nullptr;
}

bool CwGraph::plotVisible(const QString& name) const
{
    const Plot* p = findPlot(name);
    return p && p->visible;
}

void CwGraph::setPlotVisible(const QString& name, bool visible)
{
    Plot* p = findPlot(name);
    if (!p)
        return;
    p->visible = visible;
    p->curve->setVisible(visible);
    // Cursors with no plot named snap to the first visible plot with data, so hiding or showing a
    // plot can move them.
    snapAll();
    scheduleReplot();
}

int CwGraph::plotColor(const QString& name) const
{
    const Plot* p = findPlot(name);
    // An unknown name gives 0, the same as black.
    return p ? p->color : 0;
}

void CwGraph::setPlotColor(const QString& name, int bgr)
{
    Plot* p = findPlot(name);
    if (!p)
        return;
    p->color = bgr;
    p->curve->setPen(QPen(colorFromBgr(bgr), p->lineWidth));
    scheduleReplot();
}

int CwGraph::plotLineWidth(const QString& name) const
{
    const Plot* p = findPlot(name);
    return p ? p->lineWidth : 0;
}

void CwGraph::setPlotLineWidth(const QString& name, int width)
{
    Plot* p = findPlot(name);
    if (!p)
        return;
    // Negative widths become 0; a QPen of width 0 is a cosmetic 1-pixel pen, and draw still takes
    // the plain-polyline path for it.
    p->lineWidth = std::max(0, width);
    p->curve->setPen(QPen(colorFromBgr(p->color), p->lineWidth));
    scheduleReplot();
}

void CwGraph::plotY(const QString& name, const QVector<double>& y, double xFirst, double xIncrement)
{
    Plot* p = findPlot(name);
    if (!p)
        return;
    // The samples are copied into the plot's own vector before the item is pointed at it again.
    p->y = y;
    p->xFirst = xFirst;
    p->xIncrement = xIncrement;
    p->curve->setData(&p->y, xFirst, xIncrement);
    // Refit first, so cursors snap and the replot use the new axis ranges.
    applyAutoScale();
    snapAll();
    scheduleReplot();
}

void CwGraph::clearPlot(const QString& name)
{
    // An empty vector: the trace draws nothing and no longer counts in dataRange or as a snap
    // target.
    plotY(name, {});
}

QVector<double> CwGraph::plotYData(const QString& name) const
{
    const Plot* p = findPlot(name);
    // A copy of the samples; an unknown name gives an empty vector.
    return p ? p->y : QVector<double>();
}

double CwGraph::plotXFirst(const QString& name) const
{
    const Plot* p = findPlot(name);
    return p ? p->xFirst : 0.0;
}

double CwGraph::plotXIncrement(const QString& name) const
{
    const Plot* p = findPlot(name);
    return p ? p->xIncrement : 0.0;
}

// --- axes ----------------------------------------------------------------------------------

int CwGraph::axisIndex(const QString& name)
{
    // Only these two names are known; anything else gives 0.
    if (name == QLatin1String("XAxis"))
        return XAxis;
    if (name == QLatin1String("YAxis-1"))
        return YAxis;
    return 0;
}

CwGraph::Axis* CwGraph::axis(int index)
{
    // Any other index gives null, so the setters below do nothing and the getters return 0 or
    // false.
    return index == XAxis ? &x_ : index == YAxis ? &y_ : nullptr;
}

const CwGraph::Axis* CwGraph::axis(int index) const
{
    return index == XAxis ? &x_ : index == YAxis ? &y_ : nullptr;
}

double CwGraph::axisMinimum(int index) const
{
    const Axis* a = axis(index);
    return a ? a->minimum : 0.0;
}

void CwGraph::setAxisMinimum(int index, double value)
{
    if (Axis* a = axis(index)) {
        a->minimum = value;
        applyAxes();
    }
}

double CwGraph::axisMaximum(int index) const
{
    const Axis* a = axis(index);
    return a ? a->maximum : 0.0;
}

void CwGraph::setAxisMaximum(int index, double value)
{
    if (Axis* a = axis(index)) {
        a->maximum = value;
        applyAxes();
    }
}

void CwGraph::setAxisMinMax(int index, double minimum, double maximum)
{
    if (Axis* a = axis(index)) {
        a->minimum = minimum;
        a->maximum = maximum;
        applyAxes();
    }
}

// The union of the data of visible plots with samples: on X from first to last sample time, on Y
// from the smallest to the largest sample.
bool CwGraph::dataRange(int index, double& minimum, double& maximum) const
{
    bool any = false;
    for (const auto& p : plots_) {
        if (!p->visible || p->y.isEmpty())
            continue;
        double lo = 0;
        double hi = 0;
        if (index == XAxis) {
            // Example: 1000 samples from 0 in steps of 1 span 0 to 999; min/max keep a negative
            // step ordered.
            const double last = p->xFirst + (p->y.size() - 1) * p->xIncrement;
            lo = std::min(p->xFirst, last);
            hi = std::max(p->xFirst, last);
        } else {
            const auto [mn, mx] = std::minmax_element(p->y.begin(), p->y.end());
            lo = *mn;
            hi = *mx;
        }
        minimum = any ? std::min(minimum, lo) : lo;
        maximum = any ? std::max(maximum, hi) : hi;
        any = true;
    }
    // A flat range is widened by 1 each way: samples all at 127 give 126 to 128.
    if (any && maximum == minimum) {
        minimum -= 1.0;
        maximum += 1.0;
    }
    // False when no plot qualifies; the outputs are then left as they were.
    return any;
}

// A one-time fit that leaves the axis's autoscale flag alone; with no data the range stays.
void CwGraph::autoScaleOnce(int index)
{
    Axis* a = axis(index);
    double lo = 0;
    double hi = 0;
    if (!a || !dataRange(index, lo, hi))
        return;
    a->minimum = lo;
    a->maximum = hi;
    applyAxes();
}

bool CwGraph::axisAutoScale(int index) const
{
    const Axis* a = axis(index);
    return a && a->autoScale;
}

void CwGraph::setAxisAutoScale(int index, bool on)
{
    Axis* a = axis(index);
    if (!a)
        return;
    a->autoScale = on;
    // Turning it on fits at once and plotY refits from then on; turning it off keeps the current
    // range.
    if (on)
        autoScaleOnce(index);
}

// Run by plotY; axes with autoscale off keep their range, and the scales are pushed and a replot
// scheduled either way.
void CwGraph::applyAutoScale()
{
    for (int index : {XAxis, YAxis}) {
        double lo = 0;
        double hi = 0;
        Axis* a = axis(index);
        if (a->autoScale && dataRange(index, lo, hi)) {
            a->minimum = lo;
            a->maximum = hi;
        }
    }
    applyAxes();
}

bool CwGraph::axisVisible(int index) const
{
    const Axis* a = axis(index);
    return a && a->visible;
}

void CwGraph::setAxisVisible(int index, bool visible)
{
    Axis* a = axis(index);
    if (!a)
        return;
    a->visible = visible;
    // X is the plot's bottom axis and Y its left axis.
    plot_->enableAxis(index == XAxis ? QwtPlot::xBottom : QwtPlot::yLeft, visible);
    scheduleReplot();
}

void CwGraph::setYAxisDownward(bool downward)
{
    // Takes effect through the inversion in divisions.
    yDownward_ = downward;
    applyAxes();
}

// Every range change ends here; the ranges are rebuilt into fresh scale divisions, never left to
// Qwt's own autoscale.
void CwGraph::applyAxes()
{
    plot_->setAxisScaleDiv(QwtPlot::xBottom, divisions(x_.minimum, x_.maximum, XDivisions, false));
    plot_->setAxisScaleDiv(QwtPlot::yLeft,
                           divisions(y_.minimum, y_.maximum, YDivisions, yDownward_));
    scheduleReplot();
}

// --- cursors -------------------------------------------------------------------------------

CwGraph::Cursor* CwGraph::findCursor(const QString& name) const
{
    for (const auto& c : cursors_) {
        if (c->name == name)
            return c.get();
    }
    return nullptr;
}

// 1-based like addPlot; an existing name returns its index unchanged.
int CwGraph::addCursor(const QString& name, int bgr)
{
    for (size_t i = 0; i < cursors_.size(); ++i) {
        if (cursors_[i]->name == name)
            return int(i) + 1;
    }
    auto c = std::make_unique<Cursor>();
    c->name = name;
    c->color = bgr;
    // A new cursor sits at the centre of the current ranges: X 500 to 1000 gives 750.
    c->x = (x_.minimum + x_.maximum) / 2;
    c->y = (y_.minimum + y_.maximum) / 2;
    c->marker = new QwtPlotMarker(name);
    c->marker->setZ(20);
    c->marker->attach(plot_);
    // The marker is set up before the record joins cursors_.
    applyCursor(*c);
    cursors_.push_back(std::move(c));
    scheduleReplot();
    return cursorCount();
}

void CwGraph::removeCursor(const QString& name)
{
    for (auto it = cursors_.begin(); it != cursors_.end(); ++it) {
        if ((*it)->name == name) {
            (*it)->marker->detach();
            // The marker is detached first, so the plot no longer holds it when it is deleted.
            delete (*it)->marker;
            // A drag of this cursor then stops moving anything, because continueDrag needs a
            // non-empty name.
            if (dragCursor_ == name)
                dragCursor_.clear();
            cursors_.erase(it);
            scheduleReplot();
            return;
        }
    }
}

QStringList CwGraph::cursorNames() const
{
    QStringList names;
    for (const auto& c : cursors_)
        names.append(c->name);
    return names;
}

bool CwGraph::hasCursor(const QString& name) const
{
    return findCursor(name) != nullptr;
}

double CwGraph::cursorX(const QString& name) const
{
    const Cursor* c = findCursor(name);
    return c ? c->x : 0.0;
}

void CwGraph::setCursorX(const QString& name, double x)
{
    if (Cursor* c = findCursor(name))
        moveCursor(name, x, c->y);
}

double CwGraph::cursorY(const QString& name) const
{
    const Cursor* c = findCursor(name);
    return c ? c->y : 0.0;
}

void CwGraph::setCursorY(const QString& name, double y)
{
    if (Cursor* c = findCursor(name))
        moveCursor(name, c->x, y);
}

// Snapping can replace the given x and y. No cursorChange is emitted here; only a drag emits it.
void CwGraph::moveCursor(const QString& name, double x, double y)
{
    Cursor* c = findCursor(name);
    if (!c)
        return;
    c->x = x;
    c->y = y;
    snapCursor(*c);
    applyCursor(*c);
    scheduleReplot();
}

int CwGraph::cursorColor(const QString& name) const
{
    const Cursor* c = findCursor(name);
    return c ? c->color : 0;
}

void CwGraph::setCursorColor(const QString& name, int bgr)
{
    if (Cursor* c = findCursor(name)) {
        c->color = bgr;
        applyCursor(*c);
        scheduleReplot();
    }
}

bool CwGraph::cursorVisible(const QString& name) const
{
    const Cursor* c = findCursor(name);
    return c && c->visible;
}

void CwGraph::setCursorVisible(const QString& name, bool visible)
{
    if (Cursor* c = findCursor(name)) {
        c->visible = visible;
        applyCursor(*c);
        scheduleReplot();
    }
}

int CwGraph::cursorSnapMode(const QString& name) const
{
    const Cursor* c = findCursor(name);
    return c ? c->snapMode : 0;
}

void CwGraph::setCursorSnapMode(const QString& name, int mode)
{
    // The acquisition cycle sets the snap mode on every tick: only a change costs a replot.
    Cursor* c = findCursor(name);
    if (c && c->snapMode != mode) {
        c->snapMode = mode;
        // Re-runs the move so the new mode's snap applies at once.
        moveCursor(name, c->x, c->y);
    }
}

QString CwGraph::cursorPlot(const QString& name) const
{
    const Cursor* c = findCursor(name);
    return c ? c->plot : QString();
}

void CwGraph::setCursorPlot(const QString& name, const QString& plotName)
{
    Cursor* c = findCursor(name);
    if (c && c->plot != plotName) {
        c->plot = plotName;
        moveCursor(name, c->x, c->y);
    }
}

int CwGraph::cursorCrosshairStyle(const QString& name) const
{
    const Cursor* c = findCursor(name);
    return c ? c->crosshair : 0;
}

void CwGraph::setCursorCrosshairStyle(const QString& name, int style)
{
    if (Cursor* c = findCursor(name)) {
        c->crosshair = style;
        applyCursor(*c);
        scheduleReplot();
    }
}

int CwGraph::cursorPointStyle(const QString& name) const
{
    const Cursor* c = findCursor(name);
    return c ? c->point : 0;
}

void CwGraph::setCursorPointStyle(const QString& name, int style)
{
    if (Cursor* c = findCursor(name)) {
        c->point = style;
        applyCursor(*c);
        scheduleReplot();
    }
}

// The named plot wins when it has samples, even while hidden.
const CwGraph::Plot* CwGraph::snapPlot(const Cursor& cursor) const
{
    if (const Plot* attached = findPlot(cursor.plot); attached && !attached->y.isEmpty())
        return attached;
    // A named plot that exists but is empty gives no target, so the cursor stays where it is.
    if (!cursor.plot.isEmpty() && findPlot(cursor.plot))
        return nullptr; // attached to a plot that has no data yet
    // No name, or a name that matches no plot: the first visible plot with samples.
    for (const auto& p : plots_) {
        if (p->visible && !p->y.isEmpty())
            return p.get();
    }
    return nullptr;
}

void CwGraph::snapCursor(Cursor& cursor)
{
    if (cursor.snapMode != SnapToPlot)
        return;
    const Plot* p = snapPlot(cursor);
    if (!p || p->xIncrement == 0.0)
        return;
    // The nearest sample, clamped to the record: xFirst 0, increment 2, x 7.2 gives index 3.6,
    // rounded to 4, so x becomes 8 and y becomes y[4]; an x past the end lands on the last sample.
    const double index = std::round((cursor.x - p->xFirst) / p->xIncrement);
    const int i = int(std::clamp(index, 0.0, double(p->y.size() - 1)));
    cursor.x = p->xFirst + i * p->xIncrement;
    cursor.y = p->y[i];
}

void CwGraph::snapAll()
{
    for (auto& c : cursors_) {
        snapCursor(*c);
        applyCursor(*c);
    }
}

// Pushes the record to its marker; every setter calls it, so the marker always mirrors the record.
void CwGraph::applyCursor(Cursor& cursor)
{
    QwtPlotMarker* m = cursor.marker;
    const QColor color = colorFromBgr(cursor.color);
    switch (cursor.crosshair) {
    case CrosshairHorizontal:
        m->setLineStyle(QwtPlotMarker::HLine);
        break;
    case CrosshairVertical:
        m->setLineStyle(QwtPlotMarker::VLine);
        break;
    case CrosshairBoth:
        m->setLineStyle(QwtPlotMarker::Cross);
        break;
    default:
        m->setLineStyle(QwtPlotMarker::NoLine);
        break;
    }
    m->setLinePen(color, 1, Qt::SolidLine);
    // Any point style other than PointNone draws the same open 9 by 9 square in the cursor's
    // colour.
    if (cursor.point != PointNone)
        m->setSymbol(new QwtSymbol(QwtSymbol::Rect, Qt::NoBrush, QPen(color, 1), QSize(9, 9)));
    else
        m->setSymbol(nullptr);
    m->setValue(cursor.x, cursor.y);
    m->setVisible(cursor.visible);
}

// --- track mode, pictures ------------------------------------------------------------------

void CwGraph::setTrackMode(int mode)
{
    // Read at the next press; a drag already under way keeps the mode it started with in
    // dragMode_.
    trackMode_ = mode;
}

void CwGraph::setPlotAreaImage(const QImage& image)
{
    plotAreaImage_ = image;
    // The face item is the only item with this rtti, so the cast holds.
    for (QwtPlotItem* item : plot_->itemList(QwtPlotItem::Rtti_PlotUserItem))
        static_cast<PlotFaceItem*>(item)->setImage(image);
    scheduleReplot();
}

bool CwGraph::loadPlotAreaImage(const QString& path)
{
    const QImage image = ReadPictureFile(path);
    // An unreadable file returns false and keeps the current picture.
    if (image.isNull())
        return false;
    setPlotAreaImage(image);
    return true;
}

void CwGraph::setPlotAreaColor(int bgr)
{
    plotAreaColor_ = bgr;
    updateCanvasBackground();
    scheduleReplot();
}

void CwGraph::updateCanvasBackground()
{
    QWidget* canvas = plot_->canvas();
    QPalette pal = canvas->palette();
    pal.setColor(QPalette::Window, colorFromBgr(plotAreaColor_));
    canvas->setPalette(pal);
}

void CwGraph::setGridVisible(bool visible)
{
    grid_->setVisible(visible);
    scheduleReplot();
}

bool CwGraph::gridVisible() const
{
    return grid_->isVisible();
}

// The pending replot is done now, so the grabbed image shows the latest state.
QImage CwGraph::picture()
{
    replotTimer_->stop();
    plot_->replot();
    return grab().toImage();
}

void CwGraph::scheduleReplot()
{
    // A running timer is not restarted, so a steady stream of changes still replots once per
    // interval.
    if (!replotTimer_->isActive())
        replotTimer_->start();
}

// Runs on a paint while a replot is pending: the timer is cancelled, the axes updated and the
// canvas's cached image dropped, so this paint draws the current state instead of the old image.
void CwGraph::prepareOverduePaint()
{
    if (!replotTimer_->isActive())
        return;
    replotTimer_->stop();
    plot_->updateAxes();
    static_cast<QwtPlotCanvas*>(plot_->canvas())->invalidateBackingStore();
}

QWidget* CwGraph::plotArea() const
{
    return plot_->canvas();
}

QPoint CwGraph::plotAreaPoint(double x, double y) const
{
    const QwtScaleMap xm = plot_->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap ym = plot_->canvasMap(QwtPlot::yLeft);
    // Axis values to canvas pixels, rounded to the nearest pixel.
    return QPoint(int(std::lround(xm.transform(x))), int(std::lround(ym.transform(y))));
}

QPointF CwGraph::axisPoint(const QPoint& pixel) const
{
    const QwtScaleMap xm = plot_->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap ym = plot_->canvasMap(QwtPlot::yLeft);
    // Canvas pixels to axis values, unrounded; pixels outside the canvas give values outside the
    // ranges.
    return {xm.invTransform(pixel.x()), ym.invTransform(pixel.y())};
}

// The rows, in this widget's coordinates, of the Y minimum and maximum; nothing until a layout at
// the current size has placed the scales.
std::optional<std::pair<double, double>> CwGraph::yAxisEndRows() const
{
    if (laidOutSize_ != size())
        return std::nullopt;
    const QwtScaleMap ym = plot_->canvasMap(QwtPlot::yLeft);
    const double canvasTop = plot_->canvas()->mapTo(this, QPoint()).y();
    return std::make_pair(canvasTop + ym.transform(y_.minimum),
                          canvasTop + ym.transform(y_.maximum));
}

QSize CwGraph::sizeHint() const
{
    return {520, 420};
}

// --- mouse ---------------------------------------------------------------------------------

bool CwGraph::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // A paint that comes before the scheduled replot (a grab of the window, a repaint of
        // the plot area) shows the current state; the plot paints before its canvas and axes.
        if (watched == plot_ || watched == plot_->canvas())
            prepareOverduePaint();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        // Canvas mouse events are handled here and consumed.
        if (watched == plot_->canvas())
            return canvasMouse(event);
        if (watched == plot_)
            return graphMouse(plot_, event);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Positions are taken into canvas pixels, so the values reported lie outside the axis ranges; a
// double-click here is consumed without a signal.
bool CwGraph::graphMouse(QWidget* source, QEvent* event)
{
    // Presses outside the plot area (on the axes and margins) report mouse events only.
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint pixel = plot_->canvas()->mapFrom(source, me->pos());
    const QPointF at = axisPoint(pixel);
    const int shift = shiftCode(me->modifiers());
    if (event->type() == QEvent::MouseButtonPress)
        Q_EMIT mouseDown(buttonCode(me->button()), shift, at.x(), at.y());
    else if (event->type() == QEvent::MouseButtonRelease)
        Q_EMIT mouseUp(buttonCode(me->button()), shift, at.x(), at.y());
    else if (event->type() == QEvent::MouseMove)
        Q_EMIT mouseMove(buttonsCode(me->buttons()), shift, at.x(), at.y());
    return true;
}

bool CwGraph::canvasMouse(QEvent* event)
{
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint pixel = me->pos();
    const int shift = shiftCode(me->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double-click counts as a press and can start a drag.
    case QEvent::MouseButtonDblClick: {
        const int button = buttonCode(me->button());
        const int mode = trackMode_; // what this press does is decided before the handlers run
        const QPointF at = axisPoint(pixel);
        Q_EMIT mouseDown(button, shift, at.x(), at.y());
        Q_EMIT plotAreaMouseDown(button, shift, at.x(), at.y());
        // Only the left button drags, and a second press during a drag starts nothing; other
        // buttons only report.
        if (button == 1 && dragButton_ == 0) {
            dragButton_ = 1;
            startDrag(pixel, mode);
        }
        return true;
    }
    case QEvent::MouseMove: {
        // The drag is applied before the signal, so handlers see the moved cursor or axes.
        if (dragButton_ != 0)
            continueDrag(pixel);
        const QPointF at = axisPoint(pixel);
        Q_EMIT mouseMove(buttonsCode(me->buttons()), shift, at.x(), at.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const int button = buttonCode(me->button());
        // The drag ends before mouseUp, so handlers see the final cursor or zoom.
        if (button == 1 && dragButton_ == 1)
            finishDrag(pixel);
        const QPointF at = axisPoint(pixel);
        Q_EMIT mouseUp(button, shift, at.x(), at.y());
        return true;
    }
    default:
        return false;
    }
}

// The nearest visible cursor within GrabPixels, measured by its line shape: a vertical cursor at
// pixel x 200 is caught by a press at 204 (distance 4) but not at 207 (7 is over 6); on a tie the
// earlier cursor wins.
CwGraph::Cursor* CwGraph::cursorAt(const QPoint& pixel) const
{
    Cursor* best = nullptr;
    int bestDistance = GrabPixels + 1;
    for (const auto& c : cursors_) {
        if (!c->visible)
            continue;
        const QPoint at = plotAreaPoint(c->x, c->y);
        const int dx = std::abs(at.x() - pixel.x());
        const int dy = std::abs(at.y() - pixel.y());
        int distance = GrabPixels + 1;
        switch (c->crosshair) {
        case CrosshairVertical:
            distance = dx;
            break;
        case CrosshairHorizontal:
            distance = dy;
            break;
        case CrosshairBoth:
            distance = std::min(dx, dy);
            break;
        default:
            // Without lines, the larger of the two offsets counts, so the press must be near the
            // point itself.
            distance = std::max(dx, dy);
            break;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c.get();
        }
    }
    return best;
}

void CwGraph::startDrag(const QPoint& pixel, int mode)
{
    dragMode_ = mode;
    dragStart_ = pixel;
    dragLast_ = pixel;
    dragCursor_.clear();
    if (mode == TrackDragCursors) {
        if (const Cursor* c = cursorAt(pixel))
            dragCursor_ = c->name;
    } else if (mode == TrackPan) {
        // Pan works from the press: the ranges and scale maps at that moment are kept.
        panStartX_ = x_;
        panStartY_ = y_;
        panXMap_ = std::make_unique<QwtScaleMap>(plot_->canvasMap(QwtPlot::xBottom));
        panYMap_ = std::make_unique<QwtScaleMap>(plot_->canvasMap(QwtPlot::yLeft));
    } else if (mode == TrackZoom) {
        // A zoom starts with an empty band at the press point.
        rubberBand_->setGeometry(QRect(pixel, QSize()));
        rubberBand_->show();
    }
}

QPointF CwGraph::panStartPoint(const QPoint& pixel) const
{
    return {panXMap_->invTransform(pixel.x()), panYMap_->invTransform(pixel.y())};
}

void CwGraph::continueDrag(const QPoint& pixel)
{
    if (dragMode_ == TrackDragCursors && !dragCursor_.isEmpty()) {
        // The pixel is held inside the canvas contents, so a dragged cursor never leaves the
        // plotted area.
        const QRect area = plot_->canvas()->contentsRect();
        const QPoint inside(std::clamp(pixel.x(), area.left(), area.right()),
                            std::clamp(pixel.y(), area.top(), area.bottom()));
        const QPointF at = axisPoint(inside);
        const QString name = dragCursor_;
        moveCursor(name, at.x(), at.y());
        // The position reported is the one after snapping.
        Q_EMIT cursorChange(name, cursorX(name), cursorY(name));
    } else if (dragMode_ == TrackPan) {
        // Measured from the press with the scales of the press, so that a change of the axis
        // label widths during the pan does not creep into the shift.
        const QPointF shift = panStartPoint(dragStart_) - panStartPoint(pixel);
        x_.minimum = panStartX_.minimum + shift.x();
        x_.maximum = panStartX_.maximum + shift.x();
        y_.minimum = panStartY_.minimum + shift.y();
        y_.maximum = panStartY_.maximum + shift.y();
        // Autoscale goes off, or the next plotY would undo the pan.
        x_.autoScale = false;
        y_.autoScale = false;
        applyAxes();
    } else if (dragMode_ == TrackZoom) {
        // Normalised, so a drag up or to the left still gives a proper band.
        rubberBand_->setGeometry(QRect(dragStart_, pixel).normalized());
    }
    dragLast_ = pixel;
}

void CwGraph::finishDrag(const QPoint& pixel)
{
    // The release position is applied as a last move first.
    continueDrag(pixel);
    if (dragMode_ == TrackZoom) {
        rubberBand_->hide();
        const QRect r = QRect(dragStart_, pixel).normalized();
        // A band under 3 pixels wide or high is a click and leaves the ranges alone.
        if (r.width() >= MinZoomPixels && r.height() >= MinZoomPixels) {
            const QPointF a = axisPoint(r.topLeft());
            const QPointF b = axisPoint(r.bottomRight());
            // Sorting each pair undoes the top-down pixel rows of Y; autoscale goes off and
            // visibility is kept.
            x_ = Axis{std::min(a.x(), b.x()), std::max(a.x(), b.x()), false, x_.visible};
            y_ = Axis{std::min(a.y(), b.y()), std::max(a.y(), b.y()), false, y_.visible};
            applyAxes();
        }
    }
    // Cleared so that the next left press can start a new drag.
    dragButton_ = 0;
    dragMode_ = 0;
    dragCursor_.clear();
}

} // namespace kv
