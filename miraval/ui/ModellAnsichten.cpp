/*
 * Hides the grid and list view classes behind plain QWidget pointers. The two creators build a
 * view over its model, parent it and hand it the handlers. Every other function casts the widget
 * back to its view type and, when that cast fails (a null or foreign widget), does nothing or
 * falls back: -1 for the top row, null for the model, the widget itself for the drawing surface.
 */
#include "miraval/ui/ModellAnsichten.h"

#include "miraval/dienste/DaMo.h"
#include "miraval/ui/CtrlGrid.h"
#include "rastow/DrawGridSE.h"
#include "rastow/qt/DrawGridSEView.h"
#include "vcl/qt/ListViewView.h"
#include "vcl/ListView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>

#include <string>


QWidget* ErzeugeGridAnsicht(TDrawGridSE& grid, QWidget* parent, TAnsichtFehler fehler, TAenderungsRahmen rahmen)
{
    // The error handler and the action frame are moved into the view, so the caller's copies are
    // empty afterwards.
    auto* view = new TDrawGridSEView(grid, parent);
    view->SetErrorHandler(std::move(fehler));
    view->SetActionFrame(std::move(rahmen));
    return view;
}

void AktualisiereGridAnsicht(QWidget* view)
{
    if (auto* v = qobject_cast<TDrawGridSEView*>(view))
        v->Refresh();
}

void SetzeGridAussehen(QWidget* view, const TGridLook& look)
{
    auto* v = qobject_cast<TDrawGridSEView*>(view);
    if (v == nullptr)
        return;
    v->SetColors(static_cast<uint32_t>(look.Color), static_cast<uint32_t>(look.CellColor),
                 static_cast<uint32_t>(look.FixedColor), static_cast<uint32_t>(look.ReadOnlyColor));
    v->SetGridLineWidth(look.GridLineWidth);
    v->SetAutoSize(look.AutoSize);
    v->SetDefaultColWidth(look.DefaultColWidth);
}

void ScrolleGrid(QWidget* view, int zeilen)
{
    // Relative to the row shown now: top row 5 and zeilen -2 ask for row 3.
    if (auto* v = qobject_cast<TDrawGridSEView*>(view))
        v->SetTopRow(v->TopRow() + zeilen);
}

int GridTopRow(QWidget* view)
{
    auto* v = qobject_cast<TDrawGridSEView*>(view);
    return v != nullptr ? v->TopRow() : -1;
}

void GridEingabeUebernehmen(QWidget* view)
{
    if (auto* grid = dynamic_cast<TDrawGridSEView*>(view))
        grid->CommitPending();
}

void GridTab(QWidget* view)
{
    if (view == nullptr)
        return;
    // sendEvent delivers the key synchronously and does not take the event, so a stack object is
    // enough.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(view, &tab);
}

QWidget* ErzeugeListAnsicht(TListView& list, QWidget* parent, TAnsichtFehler fehler)
{
    // Each item's icon comes from TDM by the item's icon index.
    auto* view = new TListViewView(list, [](int index) { return TDM::Icon(index); }, parent);
    view->SetErrorHandler(std::move(fehler));
    return view;
}

void AktualisiereListAnsicht(QWidget* view)
{
    if (auto* v = qobject_cast<TListViewView*>(view))
        v->Refresh();
}

int ListTextBreite(QWidget* view, const std::string& text)
{
    if (auto* v = qobject_cast<TListViewView*>(view))
        return v->TextWidth(text);
    // For anything but a list view, the width is measured in the widget's own font, or in the
    // application font when view is null.
    const QFontMetrics metrik = view != nullptr ? view->fontMetrics() : QFontMetrics(QApplication::font());
    return metrik.horizontalAdvance(QString::fromStdString(text));
}

void SetzeListDoppelklick(QWidget* view, std::function<void(int)> handler)
{
    if (auto* v = qobject_cast<TListViewView*>(view))
        v->OnDblClick = std::move(handler);
}

void SetzeListZiehen(QWidget* view, bool automatisch)
{
    if (auto* v = qobject_cast<TListViewView*>(view))
        v->SetDragEnabled(automatisch);
}

QWidget* ListFlaeche(QWidget* view)
{
    // Items are drawn on the item view's viewport, not on the wrapper; without an item view the
    // wrapper is returned.
    if (auto* v = qobject_cast<TListViewView*>(view))
        return v->ItemView() != nullptr ? v->ItemView()->viewport() : view;
    return view;
}

TListView* ListModell(const QObject* view)
{
    const auto* v = qobject_cast<const TListViewView*>(view);
    return v != nullptr ? &v->List() : nullptr;
}

void SetzeListZiehHandler(QWidget* view, std::function<void(int)> start,
                          std::function<bool(int, const QMimeData&)> ueber,
                          std::function<void(int, const QMimeData&)> ablegen)
{
    if (auto* v = qobject_cast<TListViewView*>(view)) {
        v->OnStartDrag = std::move(start);
        v->OnDragOver = std::move(ueber);
        v->OnDragDrop = std::move(ablegen);
    }
}
