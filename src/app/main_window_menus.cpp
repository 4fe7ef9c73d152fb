/*
 * Builds the window's menu bar and a separate popup menu from four helpers, each of which creates
 * one entry, gives it an object name, stores it through a reference into its member pointer and
 * appends its action to menuItems_. Items are also added to the window itself, so their shortcut
 * keys act without opening a menu. A click never changes a marked item's check mark; only code
 * sets the marks. The knob-position items take their captions by index from the timebase and
 * volts/div tables, and compile-time checks make their counts match.
 */
#include "app/main_window.h"
#include "state/timebase_table.h"
#include "state/voltsdiv_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <iterator>
#include <span>

namespace kv {

// Writes the new action into `item` and also returns it, so a single call fills the member pointer
// and hands back the action.
QAction* Main::addItem(QMenu* menu, QAction*& item, const char* name, const QString& caption,
                       const QKeySequence& shortcut)
{
    item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    // The shortcut acts while this window is active, not only while its menu has focus.
    item->setShortcutContext(Qt::WindowShortcut);
    addAction(item); // shortcuts work while the menu bar is not open
    // Every entry the helpers create is collected here, separators and submenu actions included.
    menuItems_.push_back(item);
    return item;
}

// For example: clicking an unchecked item makes it checked and triggered carries true, so this
// slot sets the mark back to false. Because this slot is connected first, any slot connected later
// sees the mark as it was before the click.
QAction* Main::addMarkedItem(QMenu* menu, QAction*& item, const char* name, const QString& caption)
{
    addItem(menu, item, name, caption);
    // Check marks change only from code: undo the toggle a click makes before any handler runs.
    item->setCheckable(true);
    // The item is both the sender and the context, so the connection goes away with the item. The
    // pointer is captured by value because `item` refers to the caller's member.
    connect(item, &QAction::triggered, item, [a = item](bool checked) { a->setChecked(!checked); });
    return item;
}

// A separator gets an object name and a place in menuItems_, but no shortcut and no window action.
QAction* Main::addSeparator(QMenu* menu, QAction*& item, const char* name)
{
    item = menu->addSeparator();
    item->setObjectName(QString::fromLatin1(name));
    menuItems_.push_back(item);
    return item;
}

// A null parent puts the submenu on the menu bar; otherwise it goes inside `parent`. The name is
// set on both the menu and its menuAction, and menuItems_ records the action, not the menu.
QMenu* Main::addSubmenu(QMenu* parent, QMenu*& menu, const char* name, const QString& caption)
{
    menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    menuItems_.push_back(menu->menuAction());
    return menu;
}

// Entries appear in the order they are added, so reordering these calls reorders the menus on
// screen.
void Main::buildMenus()
{
    addSubmenu(nullptr, mnuFile, "mnuFile", QStringLiteral("&File"));
    addItem(mnuFile, mnuFDefault, "mnuFDefault", QStringLiteral("&Load Default Settings"));
    addSeparator(mnuFile, mnuHBar0, "mnuHBar0");
    addItem(mnuFile, mnuFLoad, "mnuFLoad", QStringLiteral("&Load Settings"), Qt::Key_F2);
    addItem(mnuFile, mnuFSave, "mnuFSave", QStringLiteral("&Save Settings"), Qt::Key_F4);
    addSeparator(mnuFile, mnuFBar0, "mnuFBar0");
    addItem(mnuFile, mnuFBMP, "mnuFBMP", QStringLiteral("Save &BMP As..."),
            QKeySequence(QStringLiteral("Ctrl+S")));
    addItem(mnuFile, mnuFExport, "mnuFExport", QStringLiteral("Export &Data As..."),
            QKeySequence(QStringLiteral("Ctrl+D")));
    addItem(mnuFile, mnuFPrint, "mnuFPrint", QStringLiteral("&Print"),
            QKeySequence(QStringLiteral("Ctrl+P")));
    addItem(mnuFile, mnuFPrivew, "mnuFPrivew", QStringLiteral("Print Pre&view"));
    addSeparator(mnuFile, mnuFBar1, "mnuFBar1");
    addItem(mnuFile, mnuFcal, "mnuFcal", QStringLiteral("Calibrate"), Qt::Key_F11);
    addItem(mnuFile, mnuFcom, "mnuFcom", QStringLiteral("Set COM Port"), Qt::Key_F12);
    addSeparator(mnuFile, mnuFBar2, "mnuFBar2");
    addItem(mnuFile, mnuFExit, "mnuFExit", QStringLiteral("&Exit"),
            QKeySequence(QStringLiteral("Ctrl+E")));

    addSubmenu(nullptr, mnuTriger, "mnuTriger", QStringLiteral("&Trigger"));
    addSubmenu(mnuTriger, mnuTSource, "mnuTSource", QStringLiteral("&Source"));
    addMarkedItem(mnuTSource, mnuTSCh1, "mnuTSCh1", QStringLiteral("Channel &1"));
    addMarkedItem(mnuTSource, mnuTSCh2, "mnuTSCh2", QStringLiteral("Channel &2"));
    addMarkedItem(mnuTSource, mnuTSExt, "mnuTSExt", QStringLiteral("&External Trigger"));
    addSubmenu(mnuTriger, mnuTEdge, "mnuTEdge", QStringLiteral("&Edge"));
    addMarkedItem(mnuTEdge, mnuTRising, "mnuTRising", QStringLiteral("&Rising"));
    addMarkedItem(mnuTEdge, mnuTFalling, "mnuTFalling", QStringLiteral("&Falling"));
    addSubmenu(mnuTriger, mnuTMode, "mnuTMode", QStringLiteral("&Mode"));
    addMarkedItem(mnuTMode, mnuTAuto, "mnuTAuto", QStringLiteral("&Auto"));
    addMarkedItem(mnuTMode, mnuTNormal, "mnuTNormal", QStringLiteral("&Normal"));
    addSubmenu(mnuTriger, mnuTHor, "mnuTHor", QStringLiteral("&Horizontal Position"));
    addMarkedItem(mnuTHor, mnuTH10, "mnuTH10", QStringLiteral("10%"));
    addMarkedItem(mnuTHor, mnuTH50, "mnuTH50", QStringLiteral("50%"));
    addMarkedItem(mnuTHor, mnuTH90, "mnuTH90", QStringLiteral("90%"));

    addSubmenu(nullptr, mnuAcqusition, "mnuAcqusition", QStringLiteral("Ac&quisiton"));
    addMarkedItem(mnuAcqusition, mnuASingle, "mnuASingle", QStringLiteral("&Single"));
    addMarkedItem(mnuAcqusition, mnuAContinuous, "mnuAContinuous", QStringLiteral("&Continuous"));
    addSeparator(mnuAcqusition, mnuBarA0, "mnuBarA0");
    addItem(mnuAcqusition, mnuARunStop, "mnuARunStop", QStringLiteral("&Run/Stop"),
            QKeySequence(QStringLiteral("Ctrl+R")));

    addSubmenu(nullptr, mnuChannel, "mnuChannel", QStringLiteral("&Channel"));
    // Unlike the two channel items below it, OFF is not checkable, so it never shows a check mark.
    addItem(mnuChannel, mnuCO, "mnuCO", QStringLiteral("&OFF"));
    addMarkedItem(mnuChannel, mnuC1, "mnuC1", QStringLiteral("Channel &1"));
    addMarkedItem(mnuChannel, mnuC2, "mnuC2", QStringLiteral("Channel &2"));

    addSubmenu(nullptr, mnuHorizontal, "mnuHorizontal", QStringLiteral("&Horizontal"));
    // Pairs the address of a member pointer with the object name it gets, so one loop can fill a
    // whole submenu.
    struct Entry
    {
        QAction** item;
        const char* name;
    };
    // One item per knob position, captioned with the position's label in the knob's table.
    const auto addMarkedItems = [this](QMenu* menu, std::span<const Entry> entries,
                                       const auto& table) {
        // Entry i takes table[i].label, read as Latin-1. The table needs only indexing and a label
        // field, so the timebase and volts/div tables share this loop.
        for (std::size_t i = 0; i < entries.size(); ++i)
            addMarkedItem(menu, *entries[i].item, entries[i].name,
                          QString::fromLatin1(table[i].label));
    };
    // The entries must follow TimebaseTable's row order, since each caption comes by index:
    // mnuH50us takes the label of the table's first row.
    const Entry horizontal[] = {
        {&mnuH50us, "mnuH50us"},   {&mnuH100us, "mnuH100us"}, {&mnuH200us, "mnuH200us"},
        {&mnuH500us, "mnuH500us"}, {&mnuH1ms, "mnuH1ms"},     {&mnuH2ms, "mnuH2ms"},
        {&mnuH5ms, "mnuH5ms"},     {&mnuH10ms, "mnuH10ms"},   {&mnuH20ms, "mnuH20ms"},
        {&mnuH50ms, "mnuH50ms"},   {&mnuH100ms, "mnuH100ms"}, {&mnuH200ms, "mnuH200ms"},
        {&mnuH500ms, "mnuH500ms"}, {&mnuH1s, "mnuH1s"},
    };
    // Stops the build when the count differs from the table's size, but it cannot catch entries
    // listed in the wrong order.
    static_assert(std::size(horizontal) == TimebaseTable.size());
    addMarkedItems(mnuHorizontal, horizontal, TimebaseTable);

    addSubmenu(nullptr, mnuVertical, "mnuVertical", QStringLiteral("&Vertical"));
    addSubmenu(mnuVertical, mnuVCH1, "mnuVCH1", QStringLiteral("Channel &1"));
    const Entry vertical1[] = {
        {&mnuVCH1100mv, "mnuVCH1100mv"}, {&mnuVCH1200mV, "mnuVCH1200mV"},
        {&mnuVCH1500mV, "mnuVCH1500mV"}, {&mnuVch11V, "mnuVch11V"},
        {&mnuVch12V, "mnuVch12V"},       {&mnuVCH15V, "mnuVCH15V"},
    };
    static_assert(std::size(vertical1) == VoltsDivTable.size());
    addMarkedItems(mnuVCH1, vertical1, VoltsDivTable);
    addSubmenu(mnuVertical, mnuVch2, "mnuVch2", QStringLiteral("Channel &2"));
    const Entry vertical2[] = {
        {&mnuVch2100mV, "mnuVch2100mV"}, {&mnuVch2200mV, "mnuVch2200mV"},
        {&mnuVch2500mV, "mnuVch2500mV"}, {&mnuVch21V, "mnuVch21V"},
        {&mnuVch22V, "mnuVch22V"},       {&mnuVch25V, "mnuVch25V"},
    };
    static_assert(std::size(vertical2) == VoltsDivTable.size());
    // Channel 2's items take the same captions as channel 1's, from the same table.
    addMarkedItems(mnuVch2, vertical2, VoltsDivTable);

    addSubmenu(nullptr, mnuHelp, "mnuHelp", QStringLiteral("&Help"));
    addItem(mnuHelp, mnuHHelp, "mnuHHelp", QStringLiteral("&Help"), Qt::Key_F1);
    addItem(mnuHelp, mnuHOnlineH, "mnuHOnlineH", QStringLiteral("On&line Help"),
            QKeySequence(QStringLiteral("Shift+F1")));
    addSeparator(mnuHelp, mnuHBar1, "mnuHBar1");
    addItem(mnuHelp, mnuHAbout, "mnuHAbout", QStringLiteral("&About Corvanth USB Oscilloscope"));

    // The popup: not on the menu bar.
    mnuPopup = new QMenu(QStringLiteral("&MPOPUP"), this);
    // Parented to the window but not added to the menu bar. Like a submenu, both the popup and its
    // action carry the name.
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuPopup->menuAction()->setObjectName(QStringLiteral("mnuPopup"));
    menuItems_.push_back(mnuPopup->menuAction());
    // A throwaway slot for the popup's separators: each addSeparator overwrites it, and the
    // separators stay reachable through menuItems_ and their names.
    QAction* bar = nullptr;
    addItem(mnuPopup, mnuZoom, "mnuZoom", QStringLiteral("&Zoom"));
    addItem(mnuPopup, mnuZoomout, "mnuZoomout", QStringLiteral("Zoom &Out"));
    addSeparator(mnuPopup, bar, "mnuPopBar0");
    addSubmenu(mnuPopup, mnuPOPCursor, "mnuPOPCursor", QStringLiteral("&Cursors"));
    addItem(mnuPOPCursor, mnuPOPCursorA, "mnuPOPCursorA", QStringLiteral("Position Cursor &A"));
    addItem(mnuPOPCursor, mnuPOPCursorB, "mnuPOPCursorB", QStringLiteral("Position Cursor &B"));
    addMarkedItem(mnuPOPCursor, mnuPOPCHorizontal, "mnuPOPCHorizontal",
                  QStringLiteral("&Horizontal"));
    addMarkedItem(mnuPOPCursor, mnuPOPCVertical, "mnuPOPCVertical", QStringLiteral("&Vertical"));
    addMarkedItem(mnuPOPCursor, mnuPOPCPaired, "mnuPOPCPaired", QStringLiteral("&Paired"));
    addItem(mnuPOPCursor, mnuPOPCoff, "mnuPOPCoff", QStringLiteral("&OFF"));
    addSeparator(mnuPOPCursor, bar, "mnuPOPCBar0");
    addMarkedItem(mnuPOPCursor, mnuPOPCSnap, "mnuPOPCSnap", QStringLiteral("&Snap to Plot"));
    addMarkedItem(mnuPOPCursor, mnuPOPCFloat, "mnuPOPCFloat", QStringLiteral("&Free Floating"));
    addSeparator(mnuPopup, bar, "mnuPopBar1");
    addItem(mnuPopup, mnuPopupBoth, "mnuPopupBoth", QStringLiteral("Position Both &Cursors"));
    addItem(mnuPopup, mnuPopupA, "mnuPopupA", QStringLiteral("Position Cursor &A"));
    addItem(mnuPopup, mnuPopupB, "mnuPopupB", QStringLiteral("Position Cursor &B"));
    addItem(mnuPopup, mnuPan, "mnuPan", QStringLiteral("&Pan"));
    addSeparator(mnuPopup, bar, "mnuPopBar2");
    addItem(mnuPopup, mnuReset, "mnuReset", QStringLiteral("&Reset Plot(s)"));

    // Hidden for good: nothing shows them, and hidden items cannot be chosen.
    for (QAction* hidden : {mnuPOPCursorA, mnuPOPCursorB, mnuPopupBoth, mnuPopupA, mnuPopupB}) {
        // These five still keep their places and names in menuItems_.
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
}

} // namespace kv
