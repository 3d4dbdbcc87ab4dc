/*
 * Draws a two-column property grid, caption and value, from a TDrawGridSE model in a Qt scroll
 * area. Over the active value cell it lays a line edit, combo box or spin box, chosen by the
 * dynamic type of the model's editor object. The vertical scroll bar value is the top row;
 * horizontal scrolling counts pixels. Mouse, key, wheel and focus events become model calls
 * through Call, which wraps them in the optional action frame, catches exceptions and then runs
 * Refresh. Refresh is also the model's change callback: it rereads the current row, resizes the
 * scroll bars, syncs the editor and repaints. Typed input reaches the model only through
 * CommitPending.
 */
#include "rastow/qt/DrawGridSEView.h"

#include "rastow/DrawGridSE.h"
#include "rastow/DrawGridSEComboBox.h"
#include "rastow/DrawGridSEEdit.h"
#include "rastow/QmSpinEdit.h"
#include "rastow/qt/WinColor.h"
#include "vcl/Exception.h"
#include "win32/qt/AccentRows.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int kCaptionColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kPadding = 4;
constexpr int kBoxSize = 9; // the open/close box of a section title
// One wheel notch in QWheelEvent::angleDelta units (eighths of a degree, so 15 degrees);
// wheelEvent scrolls one row per notch.
constexpr int kWheelNotch = 120;

// The spin box over a TQmSpinEdit: typing may go beyond the cell's limits, so that the model
// can report overflow and underflow; the buttons and arrow keys stop at them.
class TGridSpinBox : public QSpinBox {
public:
    TGridSpinBox(QWidget* parent, int minimum, int maximum)
        : QSpinBox(parent), m_min(minimum), m_max(maximum)
    {
        // The widget itself accepts any int, so QSpinBox never clamps what is typed; only stepBy
        // and stepEnabled use m_min and m_max.
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }

    void SetLimits(int minimum, int maximum)
    {
        m_min = minimum;
        m_max = maximum;
    }

    // interpretText first makes typed but unconfirmed text the base of the step. The sum is formed
    // in long long so that a value near INT_MAX cannot overflow before clamping. Example: value 5,
    // steps 3, single step 2 gives 11; with m_max 10 the result is 10. A typed value already above
    // m_max is pulled down to m_max by any step.
    void stepBy(int steps) override
    {
        interpretText();
        const long long wanted = static_cast<long long>(value())
                                 + static_cast<long long>(steps) * singleStep();
        setValue(static_cast<int>(std::clamp<long long>(wanted, m_min, m_max)));
    }

protected:
    // The arrow buttons and keys are enabled against the cell's limits, not against the widget's
    // full int range.
    StepEnabled stepEnabled() const override
    {
        StepEnabled enabled = StepNone;
        if (value() < m_max)
            enabled |= StepUpEnabled;
        if (value() > m_min)
            enabled |= StepDownEnabled;
        return enabled;
    }

private:
    int m_min;
    int m_max;
};

// QString::fromStdString reads the bytes as UTF-8.
QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

bool IsGroupTitle(const TCell* cell)
{
    return cell != nullptr && cell->Kind == TCell::ckGroupTitle;
}

} // namespace

// The four colors are passed through ColorFromWin with the palette at paint time, so palette
// changes show without new values here.
TDrawGridSEView::TDrawGridSEView(TDrawGridSE& grid, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_grid(grid),
      m_colorCommon(clSystemColor | COLOR_BTNSHADOW),
      m_colorCell(clSystemColor | COLOR_INFOBK),
      m_colorTitle(clSystemColor | COLOR_BTNFACE),
      m_colorReadOnly(clSystemColor | COLOR_BTNFACE)
{
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    // The model calls Refresh on each change; the destructor clears this again, so the model never
    // calls into a destroyed view.
    m_grid.OnModelChange = [this] { Refresh(); };
    // Application-wide focus changes let OnFocusChanged see focus leaving the grid for another
    // control.
    connect(qApp, &QApplication::focusChanged, this, &TDrawGridSEView::OnFocusChanged);
    Refresh();
}

TDrawGridSEView::~TDrawGridSEView()
{
    m_grid.OnModelChange = nullptr;
    // Deleting the children moves the focus; the slot must not run on a half-destroyed view.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // The editor widget is destroyed later than the view's own members, so its signals, such as
    // valueChanged on focus loss, are cut off here.
    if (m_editor)
        QObject::disconnect(m_editor.data(), nullptr, this, nullptr);
}

// --- Look --------------------------------------------------------------------------------------

void TDrawGridSEView::SetColors(uint32_t common, uint32_t cell, uint32_t title, uint32_t readOnly)
{
    m_colorCommon = common;
    m_colorCell = cell;
    m_colorTitle = title;
    m_colorReadOnly = readOnly;
    viewport()->update();
}

void TDrawGridSEView::SetGridLineWidth(int width)
{
    // Negative widths count as no line; CellRect shrinks cells by this width so the background
    // shows as the grid line.
    m_gridLineWidth = std::max(width, 0);
    Refresh();
}

void TDrawGridSEView::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    Refresh();
}

void TDrawGridSEView::SetDefaultColWidth(int width)
{
    // At least one pixel, because a zero width would give empty cell rects and CellRect would
    // treat every row as not shown.
    m_defaultColWidth = std::max(width, 1);
    Refresh();
}

void TDrawGridSEView::SetErrorHandler(std::function<void(std::exception_ptr)> handler)
{
    m_errorHandler = std::move(handler);
}

// --- Geometry ----------------------------------------------------------------------------------

int TDrawGridSEView::RowHeight() const
{
    // Example: a font 16 pixels high gives 24; a font 12 pixels high would give 20, so the minimum
    // of 22 applies.
    return std::max(fontMetrics().height() + 8, 22);
}

// The widest caption decides. Group titles are measured in bold and include the open/close box
// plus a padding. Each width adds three paddings and one grid line. Example: a plain caption 100
// pixels wide with line width 1 wants 100 + 12 + 1 = 113. A model with no rows gives 0.
int TDrawGridSEView::CaptionWidthWanted() const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font());
    const QFontMetrics title(bold);
    int wanted = 0;
    for (int row = 0; row < m_grid.RowCount(); ++row) {
        const TCell* cell = m_grid.Cell(kCaptionColumn, row);
        if (cell == nullptr)
            continue;
        const int width = IsGroupTitle(cell)
                              ? kBoxSize + kPadding + title.horizontalAdvance(ToQt(cell->Text))
                              : plain.horizontalAdvance(ToQt(cell->Text));
        wanted = std::max(wanted, width + 3 * kPadding + m_gridLineWidth);
    }
    return wanted;
}

// Without auto size both columns use the default width. With auto size the caption column takes
// its wanted width, kept between 40 and 60 percent of the viewport, and the value column takes the
// rest, but at least 60. Example: viewport 300, wanted 250 gives caption 180 and value 120.
// Viewport 50 gives caption 40 and value 60, wider than the viewport, so the horizontal scroll bar
// takes over.
int TDrawGridSEView::ColumnWidth(int column) const
{
    if (column < 0 || column > kValueColumn)
        return 0;
    if (!m_autoSize)
        return m_defaultColWidth;
    const int available = viewport()->width();
    const int minimum = 40;
    const int caption = std::clamp(CaptionWidthWanted(), minimum,
                                   std::max(minimum, available * 6 / 10));
    if (column == kCaptionColumn)
        return caption;
    return std::max(available - caption, 60);
}

int TDrawGridSEView::VisibleRowCount() const
{
    // Only fully visible rows count, and at least one, so paging and the scroll range stay usable
    // in a tiny viewport.
    return std::max(1, viewport()->height() / RowHeight());
}

int TDrawGridSEView::TopRow() const
{
    return verticalScrollBar()->value();
}

void TDrawGridSEView::SetTopRow(int row)
{
    // QScrollBar clamps the value to its range, and scrollContentsBy then repositions the editor
    // and repaints.
    verticalScrollBar()->setValue(row);
}

// An empty rect means the cell is not on screen (out of range, above the top row or below the
// viewport). Painting stops there and PlaceEditor hides the editor. Example: row 5, top row 3, row
// height 24 gives y = 48. Width and height lose the grid line width so the background shows
// between the cells.
QRect TDrawGridSEView::CellRect(int column, int row) const
{
    if (column < kCaptionColumn || column > kValueColumn || row < 0 || row >= m_grid.RowCount()
        || row < TopRow())
        return {};
    const int height = RowHeight();
    const int y = (row - TopRow()) * height;
    if (y >= viewport()->height())
        return {};
    const int x = -horizontalScrollBar()->value()
                  + (column == kValueColumn ? ColumnWidth(kCaptionColumn) : 0);
    return {x, y, std::max(ColumnWidth(column) - m_gridLineWidth, 1),
            std::max(height - m_gridLineWidth, 1)};
}

QRect TDrawGridSEView::EllipsisButtonRect(int row) const
{
    const TCell* cell = m_grid.Cell(kValueColumn, row);
    if (cell == nullptr || cell->Kind != TCell::ckEllipse)
        return {};
    const QRect rect = CellRect(kValueColumn, row);
    if (rect.isEmpty())
        return {};
    // Height plus 6 pixels wide, but never more than half the cell, right-aligned in it.
    const int width = std::min(rect.height() + 6, rect.width() / 2);
    return {rect.right() - width + 1, rect.top(), width, rect.height()};
}

bool TDrawGridSEView::CellAt(const QPoint& point, int& column, int& row) const
{
    if (point.y() < 0)
        return false;
    // Rows are counted from the top row. x is turned into content coordinates by adding the
    // horizontal scroll offset.
    const int at = TopRow() + point.y() / RowHeight();
    if (at >= m_grid.RowCount())
        return false;
    const int x = point.x() + horizontalScrollBar()->value();
    const int caption = ColumnWidth(kCaptionColumn);
    if (x < 0 || x >= caption + ColumnWidth(kValueColumn))
        return false;
    column = x < caption ? kCaptionColumn : kValueColumn;
    row = at;
    return true;
}

// Rows whose both cells are missing or of kind ckNone are skipped by MoveBy.
bool TDrawGridSEView::IsRowUsed(int row) const
{
    for (int column = kCaptionColumn; column <= kValueColumn; ++column) {
        const TCell* cell = m_grid.Cell(column, row);
        if (cell != nullptr && cell->Kind != TCell::ckNone)
            return true;
    }
    return false;
}

// True for the view itself and for any widget below it, including the editor and its inner
// widgets.
bool TDrawGridSEView::Contains(const QWidget* widget) const
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void TDrawGridSEView::UpdateScrollBars()
{
    const int visible = VisibleRowCount();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(visible);
    // Example: 30 rows with 10 visible gives the range 0 to 20, so the last page is full.
    vertical->setRange(0, std::max(0, m_grid.RowCount() - visible));
    const int total = ColumnWidth(kCaptionColumn) + ColumnWidth(kValueColumn);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(std::max(1, viewport()->width()));
    horizontal->setRange(0, std::max(0, total - viewport()->width()));
}

// Scrolls as little as possible. Example: row 25 with 10 visible rows and top row 0 gives top row
// 16, so row 25 is the last one shown.
void TDrawGridSEView::EnsureVisible(int row)
{
    if (row < 0)
        return;
    const int visible = VisibleRowCount();
    if (row < TopRow())
        SetTopRow(row);
    else if (row >= TopRow() + visible)
        SetTopRow(row - visible + 1);
}

// --- Model -------------------------------------------------------------------------------------

void TDrawGridSEView::Refresh()
{
    // Setting widget values and the model's change callback can lead back here; the flag stops the
    // nesting, and the editor slots and OnFocusChanged also check it.
    if (m_refreshing)
        return;
    m_refreshing = true;
    int column = -1;
    int row = -1;
    if (m_grid.GetCurrentCell(column, row))
        m_currentRow = row;
    // Without a current cell in the model the last known row is kept. It is clamped to the last
    // row, and becomes -1 when the model has no rows.
    m_currentRow = std::min(m_currentRow, m_grid.RowCount() - 1);
    UpdateScrollBars();
    SyncEditor();
    PlaceEditor();
    viewport()->update();
    m_refreshing = false;
}

// m_modelDepth is above zero while the model runs, so the focus moves made by its handlers are not
// taken as leaving the grid. The QPointer shows whether the action deleted the view. The error is
// reported only after Refresh, so the grid shows the model's state behind the message.
template <class Action> void TDrawGridSEView::Call(Action&& action)
{
    QPointer<TDrawGridSEView> self(this);
    std::exception_ptr error;
    ++m_modelDepth;
    try {
        if (m_actionFrame)
            m_actionFrame([&] { action(); });
        else
            action();
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        // A handler closed the window: nothing of the view is left to touch.
        if (error)
            std::fputs("Fehler im Eigenschaftenraster nach dem Schließen des Fensters\n", stderr);
        return;
    }
    --m_modelDepth;
    Refresh();
    if (error)
        Report(error);
}

void TDrawGridSEView::SetActionFrame(std::function<void(const std::function<void()>&)> frame)
{
    m_actionFrame = std::move(frame);
}

void TDrawGridSEView::Report(std::exception_ptr error)
{
    ReportViewException(m_errorHandler, error, "im Eigenschaftenraster");
}

// --- Editor widget -----------------------------------------------------------------------------

void TDrawGridSEView::SyncEditor()
{
    int column = -1;
    int row = -1;
    TObject* editor = m_grid.Editor();
    if (editor == nullptr || !m_grid.GetActiveCell(column, row) || column != kValueColumn) {
        CloseEditor();
        return;
    }
    if (m_editor && (editor != m_editorFor || row != m_editorRow || !UpdateEditorFromModel()))
        CloseEditor();
    if (!m_editor)
        OpenEditor(editor, row);
}

void TDrawGridSEView::OpenEditor(TObject* editor, int row)
{
    QWidget* widget = nullptr;
    if (auto* edit = dynamic_cast<TDrawGridSEEdit*>(editor)) {
        auto* line = new TAccentLineEdit(viewport());
        line->setFrame(false);
        // A MaxLength of zero or less falls back to 32767, QLineEdit's own default.
        line->setMaxLength(edit->MaxLength > 0 ? edit->MaxLength : 32767);
        line->setText(ToQt(edit->Text));
        m_syncedText = edit->Text;
        m_editorKind = TEditorKind::Edit;
        widget = line;
    } else if (auto* combo = dynamic_cast<TDrawGridSEComboBox*>(editor)) {
        auto* box = new QComboBox(viewport());
        box->setFocusPolicy(Qt::StrongFocus);
        box->setEditable(combo->IsEditable());
        if (box->isEditable())
            box->setLineEdit(new TAccentLineEdit(box));
        // Typed text never becomes a new list item; it reaches the model as text through
        // CommitPending.
        box->setInsertPolicy(QComboBox::NoInsert);
        for (const TComboWert& item : combo->Items)
            box->addItem(ToQt(item.Text));
        box->setCurrentIndex(combo->ItemIndex);
        if (box->isEditable()) {
            box->setEditText(ToQt(combo->Text));
            // The filter on the inner line edit sends its keys to HandleEditorKey; the filter set
            // below sees only the box itself.
            box->lineEdit()->installEventFilter(this);
        }
        m_syncedText = combo->Text;
        m_editorKind = TEditorKind::Combo;
        // activated fires only for a choice by the user, not for setCurrentIndex in
        // UpdateEditorFromModel. The row is copied because the model call may change m_editorRow.
        connect(box, &QComboBox::activated, this, [this](int index) {
            if (m_refreshing || m_editorKind != TEditorKind::Combo)
                return;
            const int at = m_editorRow;
            Call([&] { m_grid.SelectComboItem(at, index); });
        });
        widget = box;
    } else if (auto* spin = dynamic_cast<TQmSpinEdit*>(editor)) {
        auto* box = new TGridSpinBox(viewport(), spin->Min, spin->Max);
        box->setFrame(false);
        // With keyboard tracking off, valueChanged comes on Enter, a step or focus loss, not on
        // every keystroke.
        box->setKeyboardTracking(false);
        box->setSingleStep(spin->Increment > 0 ? spin->Increment : 1);
        box->setValue(spin->Value);
        m_syncedSpin = spin->Value;
        m_editorKind = TEditorKind::Spin;
        // The inner line edit and the buttons get the filter too, so typed keys reach
        // HandleEditorKey and wheel turns scroll the grid.
        for (QWidget* child : box->findChildren<QWidget*>())
            child->installEventFilter(this);
        connect(box, &QSpinBox::valueChanged, this, [this](int value) {
            if (m_refreshing || m_editorKind != TEditorKind::Spin)
                return;
            auto* model = dynamic_cast<TQmSpinEdit*>(m_grid.Editor());
            // Skips values the model already holds, such as one just set from the model, so the
            // model sees no echo.
            if (model == nullptr || model != m_editorFor || model->Value == value)
                return;
            const int at = m_editorRow;
            Call([&] { m_grid.SpinTo(at, value); });
        });
        widget = box;
    } else {
        return; // an editor kind this view does not know: the cell stays drawn only
    }
    widget->setObjectName(ToQt(editor->ClassName()));
    widget->installEventFilter(this);
    m_editor = widget;
    m_editorFor = editor;
    m_editorRow = row;
    PlaceEditor();
    // Focus moves into a new widget only in editing mode and while the grid has focus, so a
    // Refresh cannot pull focus from another control.
    if (m_editing && hasFocus())
        FocusEditor();
}

// The members are reset before the widget goes, so code running from its hide or focus loss finds
// no editor. deleteLater is used because the widget may still be in one of its own event handlers.
void TDrawGridSEView::CloseEditor()
{
    QWidget* widget = m_editor.data();
    m_editor = nullptr;
    m_editorFor = nullptr;
    m_editorKind = TEditorKind::None;
    m_editorRow = -1;
    if (widget == nullptr)
        return;
    // No signal of the old widget may reach the model any more (a spin box interprets its
    // text when it loses the focus).
    QObject::disconnect(widget, nullptr, this, nullptr);
    const QWidget* focus = QApplication::focusWidget();
    for (const QWidget* w = focus; w != nullptr; w = w->parentWidget()) {
        if (w == widget) {
            // Hiding a widget that holds the focus would move focus elsewhere in the window, and
            // OnFocusChanged would then treat that as leaving the grid.
            setFocus(Qt::OtherFocusReason); // the focus stays in the grid
            break;
        }
    }
    widget->hide();
    widget->deleteLater();
}

// The blocker keeps every value set here from echoing back to the model. m_syncedText and
// m_syncedSpin hold what was last taken from the model. The widget is updated only when the model
// changed, so a Refresh that leaves the model unchanged keeps text typed but not yet committed.
bool TDrawGridSEView::UpdateEditorFromModel()
{
    // The model editor may be a new one at the old one's address: a kind the widget does not
    // fit is answered false, and the widget is made anew.
    const QSignalBlocker blocker(m_editor.data());
    TObject* editor = m_grid.Editor();
    switch (m_editorKind) {
    case TEditorKind::Edit: {
        auto* model = dynamic_cast<TDrawGridSEEdit*>(editor);
        if (model == nullptr)
            return false;
        auto* line = static_cast<QLineEdit*>(m_editor.data());
        // Setting the limit sets the text anew, its cursor at the end.
        if (const int limit = model->MaxLength > 0 ? model->MaxLength : 32767; line->maxLength() != limit)
            line->setMaxLength(limit);
        if (model->Text != m_syncedText) {
            // Text the widget shows already (the user's own, taken) keeps its cursor.
            if (line->text() != ToQt(model->Text))
                line->setText(ToQt(model->Text));
            m_syncedText = model->Text;
        }
        return true;
    }
    case TEditorKind::Combo: {
        auto* model = dynamic_cast<TDrawGridSEComboBox*>(editor);
        auto* box = static_cast<QComboBox*>(m_editor.data());
        if (model == nullptr || box->isEditable() != model->IsEditable())
            return false;
        // The list is rebuilt only when count or a text differs, so an open popup and the current
        // index are not reset needlessly.
        bool same = box->count() == static_cast<int>(model->Items.size());
        for (int i = 0; same && i < box->count(); ++i)
            same = box->itemText(i) == ToQt(model->Items[static_cast<std::size_t>(i)].Text);
        if (!same) {
            box->clear();
            for (const TComboWert& item : model->Items)
                box->addItem(ToQt(item.Text));
        }
        if (box->currentIndex() != model->ItemIndex)
            box->setCurrentIndex(model->ItemIndex);
        if (box->isEditable() && model->Text != m_syncedText) {
            if (box->currentText() != ToQt(model->Text))
                box->setEditText(ToQt(model->Text));
            m_syncedText = model->Text;
        }
        return true;
    }
    case TEditorKind::Spin: {
        auto* model = dynamic_cast<TQmSpinEdit*>(editor);
        if (model == nullptr)
            return false;
        auto* box = static_cast<TGridSpinBox*>(m_editor.data());
        // The limits follow the model on every sync; the value only when the model's value
        // changed.
        box->SetLimits(model->Min, model->Max);
        if (model->Value != m_syncedSpin) {
            box->setValue(model->Value);
            m_syncedSpin = model->Value;
        }
        return true;
    }
    case TEditorKind::None:
        break;
    }
    return false;
}

void TDrawGridSEView::PlaceEditor()
{
    if (!m_editor)
        return;
    const QRect rect = CellRect(kValueColumn, m_editorRow);
    if (rect.isEmpty()) {
        // The focus leaves the editor before hiding it, for the same reason as in CloseEditor.
        if (EditorHasFocus())
            setFocus(Qt::OtherFocusReason);
        m_editor->hide();
        return;
    }
    m_editor->setGeometry(rect);
    m_editor->show();
}

bool TDrawGridSEView::EditorHasFocus() const
{
    for (const QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == m_editor.data())
            return true;
    }
    return false;
}

void TDrawGridSEView::FocusEditor()
{
    // A widget hidden because its row is scrolled out cannot take the focus.
    if (!m_editor || !m_editor->isVisible())
        return;
    m_editor->setFocus(Qt::OtherFocusReason);
    // What the user types replaces the value.
    if (m_editorKind == TEditorKind::Edit)
        static_cast<QLineEdit*>(m_editor.data())->selectAll();
    else if (m_editorKind == TEditorKind::Spin)
        static_cast<QSpinBox*>(m_editor.data())->selectAll();
    else if (auto* box = qobject_cast<QComboBox*>(m_editor.data()); box && box->isEditable())
        box->lineEdit()->selectAll();
}

void TDrawGridSEView::CommitPending()
{
    // Only when the widget still belongs to the model's current editor object; otherwise its
    // contents would go to another cell.
    if (!m_editor || m_grid.Editor() != m_editorFor)
        return;
    // Row and text are copied first: a model change during the call runs Refresh, which may close
    // the editor and reset m_editorRow.
    const int row = m_editorRow;
    switch (m_editorKind) {
    case TEditorKind::Edit: {
        auto* model = dynamic_cast<TDrawGridSEEdit*>(m_grid.Editor());
        const std::string text = static_cast<QLineEdit*>(m_editor.data())->text().toStdString();
        if (model != nullptr && text != model->Text)
            Call([&] { m_grid.TypeText(row, text); });
        break;
    }
    case TEditorKind::Combo: {
        auto* model = dynamic_cast<TDrawGridSEComboBox*>(m_grid.Editor());
        auto* box = static_cast<QComboBox*>(m_editor.data());
        if (model == nullptr || !box->isEditable())
            break;
        const std::string text = box->currentText().toStdString();
        if (text != model->Text)
            Call([&] { m_grid.TypeText(row, text); });
        break;
    }
    case TEditorKind::Spin: {
        auto* model = dynamic_cast<TQmSpinEdit*>(m_grid.Editor());
        auto* box = static_cast<QSpinBox*>(m_editor.data());
        {
            // interpretText may emit valueChanged; blocked, so the slot does not send SpinTo a
            // second time next to the one below.
            const QSignalBlocker blocker(box);
            box->interpretText();
        }
        const int value = box->value();
        if (model != nullptr && value != model->Value)
            Call([&] { m_grid.SpinTo(row, value); });
        break;
    }
    case TEditorKind::None:
        break;
    }
}

// --- User actions ------------------------------------------------------------------------------

void TDrawGridSEView::ActivateRow(int row, bool edit)
{
    if (row < 0 || row >= m_grid.RowCount())
        return;
    // Pending input goes to the old cell before the active cell moves. Its handlers may rebuild
    // the page, hence the second range check.
    CommitPending();
    if (row >= m_grid.RowCount()) // a handler rebuilt the page shorter
        return;
    if (edit)
        m_editing = true;
    m_currentRow = row;
    EnsureVisible(row);
    Call([&] { m_grid.SetActiveCell(kValueColumn, row); });
    if (edit)
        FocusEditor();
}

// Moves past |delta| used rows, or as far as used rows go. Without a current row the walk starts
// just outside the ends. Example: 10 rows with row 3 unused, current row 1 and delta 3 visits 2, 4
// and 5, so the target is 5. From row 8 with delta 5 it stops at 9.
void TDrawGridSEView::MoveBy(int delta)
{
    const int count = m_grid.RowCount();
    if (count == 0 || delta == 0)
        return;
    const int step = delta > 0 ? 1 : -1;
    int row = m_currentRow;
    if (row < 0)
        row = step > 0 ? -1 : count;
    int target = -1;
    for (int moved = 0, at = row + step; at >= 0 && at < count; at += step) {
        if (!IsRowUsed(at))
            continue;
        target = at;
        if (++moved == std::abs(delta))
            break;
    }
    if (target >= 0)
        ActivateRow(target, false);
}

// Without a current row, Enter or F2 goes to the first used row. A group title row is toggled, an
// ellipsis cell clicked, and any other row is opened for editing.
void TDrawGridSEView::EditCurrent()
{
    const int row = m_currentRow;
    if (row < 0) {
        MoveBy(1);
        return;
    }
    const TCell* caption = m_grid.Cell(kCaptionColumn, row);
    const TCell* value = m_grid.Cell(kValueColumn, row);
    if (IsGroupTitle(caption)) {
        CommitPending();
        Call([&] { m_grid.ClickGroupTitle(row); });
    } else if (value != nullptr && value->Kind == TCell::ckEllipse) {
        CommitPending();
        Call([&] { m_grid.ClickEllipsis(row); });
    } else {
        ActivateRow(row, true);
    }
}

// The focus goes back to the grid before ExitCell, so closing the editor does not look like
// leaving the grid. Ending editing mode keeps a later editor from taking the focus.
void TDrawGridSEView::CommitAndClose()
{
    CommitPending();
    m_editing = false;
    if (EditorHasFocus())
        setFocus(Qt::OtherFocusReason);
    Call([&] { m_grid.ExitCell(); });
}

// Nothing is committed: typed text is dropped, and the model call handles the cell component.
void TDrawGridSEView::CancelEditor()
{
    m_editing = false;
    if (EditorHasFocus())
        setFocus(Qt::OtherFocusReason);
    Call([&] { m_grid.DeleteZellenKomponente(); });
}

void TDrawGridSEView::LeaveGrid()
{
    CommitPending();
    m_editing = false;
    Call([&] { m_grid.ExitGrid(); });
}

void TDrawGridSEView::OnFocusChanged(QWidget* old, QWidget* now)
{
    // Focus moves made by handlers (their dialogs) or by the view itself are no user leaving
    // the grid; nor is a move into another window (dialog, popup): only a move to another
    // control of the same window is.
    if (m_modelDepth > 0 || m_refreshing || old == nullptr || now == nullptr)
        return;
    // old must lie in the grid, now outside it, and both in the same window.
    if (!Contains(old) || Contains(now) || now->window() != window())
        return;
    LeaveGrid();
}

// --- Events ------------------------------------------------------------------------------------

void TDrawGridSEView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPalette& pal = palette();
    // The common color fills what no cell covers: the gaps left as grid lines and the area below
    // the last row.
    painter.fillRect(viewport()->rect(), ColorFromWin(m_colorCommon, pal));

    const bool focused = hasFocus() || EditorHasFocus();
    int column = -1;
    int active = -1;
    const bool hasCurrent = m_grid.GetCurrentCell(column, active);
    QFont bold = font();
    bold.setBold(true);
    const QColor text = pal.color(QPalette::Active, QPalette::Text);
    const QColor grey = pal.color(QPalette::Disabled, QPalette::Text);

    for (int row = TopRow(); row < m_grid.RowCount(); ++row) {
        const QRect captionRect = CellRect(kCaptionColumn, row);
        const QRect valueRect = CellRect(kValueColumn, row);
        // The first row whose caption rect is empty lies below the viewport, so no later row is
        // visible either.
        if (captionRect.isEmpty())
            break;
        const TCell* caption = m_grid.Cell(kCaptionColumn, row);
        const TCell* value = m_grid.Cell(kValueColumn, row);
        // The current row is marked when the grid or its editor has focus, or when the model
        // reports a current cell.
        const bool current = row == m_currentRow && (focused || hasCurrent);

        if (IsGroupTitle(caption)) {
            // A group title spans both columns, from the caption's top left to the value's bottom
            // right.
            const QRect span(captionRect.topLeft(), valueRect.bottomRight());
            painter.fillRect(span, ColorFromWin(m_colorTitle, pal));
            const bool open = TCell::IsGroupOpen(caption->GroupState);
            const bool hot = caption->GroupState == TCell::gtsClosedHot
                             || caption->GroupState == TCell::gtsOpenHot;
            const QRect box(span.left() + kPadding, span.center().y() - kBoxSize / 2, kBoxSize,
                            kBoxSize);
            painter.setPen(pal.color(QPalette::Dark));
            painter.fillRect(box, pal.color(QPalette::Base));
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.setPen(text);
            painter.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
            // The horizontal line alone shows an open group; the vertical one makes a plus for a
            // closed group.
            if (!open)
                painter.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
            painter.setFont(bold);
            painter.setPen(hot ? pal.color(QPalette::Highlight) : text);
            const QRect titleText = captionRect.adjusted(kBoxSize + 2 * kPadding, 0, 0, 0);
            painter.drawText(titleText, Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(ToQt(caption->Text), Qt::ElideRight,
                                                              titleText.width()));
            painter.setFont(font());
            if (IsGroupTitle(value) && !value->Text.empty()) {
                painter.setPen(text);
                painter.drawText(valueRect.adjusted(kPadding, 0, -kPadding, 0),
                                 Qt::AlignLeft | Qt::AlignVCenter, ToQt(value->Text));
            }
            if (current && focused) {
                QStyleOptionFocusRect option;
                option.initFrom(this);
                option.rect = span.adjusted(1, 1, -1, -1);
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
            }
            continue;
        }

        // Caption cell; the current row's caption is marked.
        if (current) {
            const QPalette::ColorGroup group = focused ? QPalette::Active : QPalette::Inactive;
            painter.fillRect(captionRect, pal.color(group, QPalette::Highlight));
            painter.setPen(pal.color(group, QPalette::HighlightedText));
        } else {
            painter.fillRect(captionRect, ColorFromWin(m_colorTitle, pal));
            painter.setPen(caption != nullptr && !caption->Enabled ? grey : text);
        }
        if (caption != nullptr && caption->Kind != TCell::ckNone) {
            const QRect inner = captionRect.adjusted(kPadding, 0, -kPadding, 0);
            painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(ToQt(caption->Text), Qt::ElideRight,
                                                              inner.width()));
        }

        // Value cell.
        if (value == nullptr)
            continue;
        // Only enabled cells that can be edited, or that have an ellipsis button, get the cell
        // color; the others get the read-only color.
        const bool editable = value->Enabled
                              && (value->IsEditable() || value->Kind == TCell::ckEllipse);
        painter.fillRect(valueRect,
                         ColorFromWin(editable ? m_colorCell : m_colorReadOnly, pal));
        if (value->Kind == TCell::ckNone)
            continue;
        QRect inner = valueRect.adjusted(kPadding, 0, -kPadding, 0);
        if (value->Kind == TCell::ckComboBox) {
            // The arrow box is at most a third of the cell wide; the text stops where it begins.
            const int size = std::min(valueRect.height(), valueRect.width() / 3);
            QStyleOption arrow;
            arrow.initFrom(this);
            if (!value->Enabled)
                arrow.state &= ~QStyle::State_Enabled;
            arrow.rect = QRect(valueRect.right() - size + 1, valueRect.top(), size,
                               valueRect.height()).adjusted(4, 4, -4, -4);
            style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
            inner.setRight(valueRect.right() - size);
        } else if (value->Kind == TCell::ckEllipse) {
            QStyleOptionButton button;
            button.initFrom(this);
            if (!value->Enabled)
                button.state &= ~QStyle::State_Enabled;
            button.rect = EllipsisButtonRect(row);
            button.text = QStringLiteral("...");
            style()->drawControl(QStyle::CE_PushButton, &button, &painter, this);
            inner.setRight(button.rect.left() - kPadding);
        }
        std::string shown = value->Text;
        // A spin cell with no text shows its number instead.
        if (shown.empty() && value->Kind == TCell::ckSpinEdit)
            shown = std::to_string(value->SpinValue);
        painter.setPen(value->Enabled ? text : grey);
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(ToQt(shown), Qt::ElideRight,
                                                          inner.width()));
        // The focus frame is left out while a visible editor covers the cell.
        if (current && hasFocus() && !(m_editor && m_editor->isVisible())) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = valueRect.adjusted(1, 1, -1, -1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

void TDrawGridSEView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    PlaceEditor();
}

// Cells are placed from the scroll bar values in CellRect, so the whole viewport is repainted
// instead of being scrolled pixel by pixel.
void TDrawGridSEView::scrollContentsBy(int, int)
{
    PlaceEditor();
    viewport()->update();
}

void TDrawGridSEView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // Font changes alter row height and caption widths, so the scroll ranges and the editor need a
    // Refresh, not only a repaint.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        Refresh();
}

void TDrawGridSEView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TDrawGridSEView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool TDrawGridSEView::focusNextPrevChild(bool)
{
    return false; // Tab moves the active cell (keyPressEvent), never the focus out of the grid
}

// Only the left button selects. A group title toggles from anywhere in its row. The ellipsis acts
// only inside its button and only when enabled. A click elsewhere in the value column opens the
// cell for editing; a caption click only selects its row.
void TDrawGridSEView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint point = event->position().toPoint();
    int column = -1;
    int row = -1;
    if (!CellAt(point, column, row))
        return;
    if (!hasFocus() && !EditorHasFocus())
        setFocus(Qt::MouseFocusReason);
    if (IsGroupTitle(m_grid.Cell(kCaptionColumn, row))) {
        CommitPending();
        m_currentRow = row;
        Call([&] { m_grid.ClickGroupTitle(row); });
        return;
    }
    if (column == kValueColumn && EllipsisButtonRect(row).contains(point)) {
        const TCell* cell = m_grid.Cell(kValueColumn, row);
        if (cell == nullptr || !cell->Enabled)
            return;
        CommitPending();
        m_currentRow = row;
        Call([&] { m_grid.ClickEllipsis(row); });
        return;
    }
    ActivateRow(row, column == kValueColumn);
}

void TDrawGridSEView::wheelEvent(QWheelEvent* event)
{
    // Partial turns add up in m_wheelRest. Example: two events of 60 make one notch. A positive
    // delta (away from the user) lowers the top row. The rest keeps its sign: -130 gives -1 notch
    // and a rest of -10.
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / kWheelNotch;
    m_wheelRest %= kWheelNotch;
    if (notches != 0)
        SetTopRow(TopRow() - notches);
    event->accept();
}

void TDrawGridSEView::keyPressEvent(QKeyEvent* event)
{
    // Shift is still plain here, so Shift+Tab moves back.
    const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (plain) {
        switch (event->key()) {
        case Qt::Key_Up:
            MoveBy(-1);
            return;
        case Qt::Key_Down:
            MoveBy(1);
            return;
        case Qt::Key_PageUp:
            MoveBy(-VisibleRowCount());
            return;
        case Qt::Key_PageDown:
            MoveBy(VisibleRowCount());
            return;
        case Qt::Key_Home:
            MoveBy(-m_grid.RowCount());
            return;
        case Qt::Key_End:
            MoveBy(m_grid.RowCount());
            return;
        case Qt::Key_Tab:
            MoveBy((event->modifiers() & Qt::ShiftModifier) != 0 ? -1 : 1);
            return;
        case Qt::Key_Backtab:
            MoveBy(-1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            EditCurrent();
            return;
        case Qt::Key_Escape:
            if (m_editor) {
                CancelEditor();
                return;
            }
            break;
        default:
            // Typing on a cell whose editor is open starts editing with that key.
            if (m_editor && m_editor->isVisible() && !event->text().isEmpty()
                && event->text().at(0).isPrint()) {
                m_editing = true;
                FocusEditor();
                if (QWidget* target = QApplication::focusWidget(); target != nullptr && target != this) {
                    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
                    QCoreApplication::sendEvent(target, &copy);
                }
                return;
            }
            break;
        }
    }
    // Keys not handled here go to the parent.
    event->ignore(); // for the window (F1, F6, Ctrl+C, ...)
}

bool TDrawGridSEView::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    bool ours = false;
    // The filter stays on widgets that were closed; only objects inside the current editor are
    // handled, the rest pass through.
    for (const QWidget* w = widget; w != nullptr && m_editor; w = w->parentWidget()) {
        if (w == m_editor.data()) {
            ours = true;
            break;
        }
    }
    if (!ours)
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel) {
        // Wheel turns over the editor scroll the grid instead of changing the combo or spin value.
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::FocusIn)
        m_editing = true; // the user works in the editor now
    if (event->type() == QEvent::KeyPress)
        return HandleEditorKey(static_cast<QKeyEvent*>(event));
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool TDrawGridSEView::HandleEditorKey(QKeyEvent* event)
{
    // Returns true when the key was used and must not reach the editor; Ctrl and Alt keys always
    // pass through.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
        return false;
    const bool line = m_editorKind == TEditorKind::Edit;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool back = event->key() == Qt::Key_Backtab
                          || (event->modifiers() & Qt::ShiftModifier) != 0;
        // Committed before the move, so the text goes to the cell it was typed in; the commit in
        // ActivateRow then finds nothing new.
        CommitPending();
        MoveBy(back ? -1 : 1);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitAndClose();
        return true;
    case Qt::Key_Escape:
        CancelEditor();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!line)
            return false; // the combo box chooses, the spin box steps
        CommitPending();
        MoveBy(event->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!line)
            return false;
        CommitPending();
        MoveBy(event->key() == Qt::Key_PageUp ? -VisibleRowCount() : VisibleRowCount());
        return true;
    default:
        return false;
    }
}
