#include "win32/qt/AccentRows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace {

class TAccentRowsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (type == CT_ItemViewItem && item != nullptr && item->features.testFlag(QStyleOptionViewItem::HasDisplay)) {
            const QFontMetrics metrics(item->font);
            // The text is centred: the room above is half of what the row has beyond it.
            result.setHeight(std::max(result.height(), metrics.height() + 2 * AccentOverhang(metrics)));
        }
        return result;
    }
};

} // namespace

int AccentOverhang(const QFontMetrics& metrics)
{
    // tightBoundingRect: the ink, its top above the baseline negative.
    const int ink = -metrics.tightBoundingRect(QStringLiteral("ÄÖÜÅ")).top();
    return std::max(0, ink - metrics.ascent());
}

void RowsTallEnoughForAccents()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    if (dynamic_cast<TAccentRowsStyle*>(QApplication::style()) != nullptr)
        return;
    QApplication::setStyle(new TAccentRowsStyle(QApplication::style()->name()));
}

void TAccentLineEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    const QFontMetrics metrics = fontMetrics();
    const int overhang = AccentOverhang(metrics);
    if (!hasSelectedText() || overhang == 0 || echoMode() != Normal)
        return;
    // The input method's rectangles of the selection's two ends: each is centred on its end's
    // x, its top the line's.
    const QRect anchor = inputMethodQuery(Qt::ImAnchorRectangle).toRect();
    const QRect cursor = inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int from = std::min(anchor.x() + anchor.width() / 2, cursor.x() + cursor.width() / 2);
    const int to = std::max(anchor.x() + anchor.width() / 2, cursor.x() + cursor.width() / 2);
    const QString text = displayText();
    const QPoint origin(from - metrics.horizontalAdvance(text.left(selectionStart())), cursor.top() + metrics.ascent());
    // The band above the line that Qt leaves out of the whole text while a part is selected:
    // the text's colours there, the selection's over the selected part.
    const QRect band = QRect(0, cursor.top() - overhang, width(), overhang) & contentsRect();
    const QRect selected = QRect(from, band.top(), to - from, band.height()) & band;
    QPainter painter(this);
    painter.setClipRect(band);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(origin, text);
    painter.setClipRect(selected);
    painter.fillRect(selected, palette().brush(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(origin, text);
}
