#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVector>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kv::test {

// A mouse move with the left button held, sent straight to the widget (QTest's own move does
// not carry the pressed buttons on every platform).
inline void dragTo(QWidget* widget, const QPoint& pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Press at from, move in a few steps, release at to.
inline void drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 4)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i)
        dragTo(widget, from + (to - from) * i / steps);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

// Press at the first point, move through the others with the left button held, release at the
// last.
inline void dragAlong(QWidget* widget, const QVector<QPoint>& points)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, points.front());
    for (int i = 1; i < points.size(); ++i)
        dragTo(widget, points[i]);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, points.back());
}

// Points on a circle of `radius` around `centre`, from the direction `fromDegrees` to `toDegrees`
// in steps of at most 10 degrees; the directions as on a clock face turned: 0 is to the right,
// 90 up, and a falling angle turns clockwise.
inline QVector<QPoint> arc(const QPointF& centre, double radius, double fromDegrees,
                           double toDegrees)
{
    const int steps = std::max(1, int(std::ceil(std::abs(toDegrees - fromDegrees) / 10.0)));
    QVector<QPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const double a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * M_PI / 180.0;
        points.append((centre + radius * QPointF(std::cos(a), -std::sin(a))).toPoint());
    }
    return points;
}

// A knob's sweep: its first position points at 225 degrees (lower left), its last at -45 (lower
// right); the 90 degrees between them at the bottom are blank.
inline constexpr double KnobFirstAngle = 225.0;
inline constexpr double KnobLastAngle = -45.0;

// A drag on a knob's dial, 20 px around its centre, from its last (or first) position on past
// that end by `degrees`: clockwise past the last, counterclockwise past the first.
inline QVector<QPoint> knobDragPastEnd(const QPointF& dialCentre, bool last, double degrees)
{
    const double end = last ? KnobLastAngle : KnobFirstAngle;
    const double on = last ? -1.0 : 1.0;
    return arc(dialCentre, 20, end - 2 * on, end + degrees * on);
}

} // namespace kv::test
