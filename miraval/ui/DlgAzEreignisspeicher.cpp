/*
 * Shows a caller-owned list of comma-text event rows in a six-column tree view in a modal window,
 * and can save that list as a text file or print it. A half-height ruled separator row goes in
 * wherever the second field changes. The constructor builds the widgets, composes the one-line
 * time text kept in m_zeitZeile, and ends with FillListView, which fills the rows and widens the
 * window to fit them. Saving asks for a file through the replaceable SaveDialogAusfuehren hook,
 * then Speichern writes the lines from Dateizeilen. Printing reads its rows back from the list
 * view, so it relies on FillListView having run. Save and print clicks run inside Sicher.
 */
#include "miraval/ui/DlgAzEreignisspeicher.h"

#include "miraval/dienste/DateiDialog.h"
#include "miraval/dienste/DateiZugriff.h"
#include "miraval/dienste/Spredit.h"
#include "miraval/ui/Geschuetzt.h"
#include "ovando/OvandoAnzeige.h"
#include "ovando/OvandoCanvas.h"
#include "ovando/OvandoDruckerCanvas.h"
#include "tamsel/Tamsel.h"
#include "tessarin/SprAz.h"
#include "vcl/StringList.h"
#include "win32/MessageBox.h"
#include "win32/Shell.h"
#include "win32/qt/QtPlatform.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {

// Column count for the view, the caption line of the file and the printed columns; every parsed
// row is padded to this many fields.
constexpr int kSpalten = 6;
// Starting pixel widths for each column; FillListView never makes a column narrower than these.
constexpr int kSpaltenBreiten[kSpalten] = {30, 110, 160, 160, 70, 70};

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The column index must lie in 0..kSpalten-1; the table is indexed directly.
const std::string& Spaltentitel(int spalte)
{
    // The table holds pointers, so every call returns the current contents of each SprAz string
    // rather than a copy taken on the first call.
    static const std::string* const kTitel[kSpalten] = {&SprAz::Txt10275, &SprAz::Txt10276, &SprAz::Txt10277,
                                                        &SprAz::Txt10278, &SprAz::Txt10279, &SprAz::Txt10280};
    return *kTitel[spalte];
}

// The rows that part two areas: half a row high, a rule across every column and no text; they
// take neither the selection nor the cursor keys (no flags, so the view passes over them).
constexpr int kTrennerRolle = Qt::UserRole + 1;

// Reads the flag from column 0 whatever column the index points at, so every cell of a separator
// row is recognised.
bool IstTrenner(const QModelIndex& index)
{
    return index.siblingAtColumn(0).data(kTrennerRolle).toBool();
}

class TTrennerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Separator rows get half the usual height, at least 2: a hint of 18 gives 9, a hint of 3
    // gives 2.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize groesse = QStyledItemDelegate::sizeHint(option, index);
        if (IstTrenner(index))
            groesse.setHeight(std::max(2, groesse.height() / 2));
        return groesse;
    }

    // The delegate runs for each cell, so a separator row gets a line in every column, which
    // together form one rule across the row; save/restore keeps the pen change from reaching other
    // cells.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!IstTrenner(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const int y = option.rect.center().y();
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.left(), y, option.rect.right(), y);
        painter->restore();
    }
};

} // namespace

// The event list is kept by reference in m_ereignisse and read again on every fill, save and
// print; the four header strings are moved in.
TDlgEreignisspeicher::TDlgEreignisspeicher(QWidget* owner, const TStringList& ereignisse, std::string kopf1,
                                           std::string kopf2, std::string pcZeit, std::string geraetZeit)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_ereignisse(ereignisse), m_kopf1(std::move(kopf1)), m_kopf2(std::move(kopf2)), m_pcZeit(std::move(pcZeit)),
      m_geraetZeit(std::move(geraetZeit))
{
    LOG_FKT("TDlgEreignisspeicher::TDlgEreignisspeicher");
    setObjectName("DlgEreignisspeicher");
    // Only a starting size; FillListView may widen the window afterwards.
    resize(620, 453);
    // The hook is a public member, so it can be replaced before Save is clicked; BtnSaveClick
    // writes nothing when it is empty.
    SaveDialogAusfuehren = DateiZugriff::DialogAusfuehren;

    LabelPcAndDeviceTime = new QLabel(this);
    LabelPcAndDeviceTime->setObjectName("LabelPcAndDeviceTime");
    // Plain text, so device texts are never read as markup.
    LabelPcAndDeviceTime->setTextFormat(Qt::PlainText);
    ListView = new QTreeWidget(this);
    ListView->setObjectName("ListView");
    ListView->setRootIsDecorated(false);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setColumnCount(kSpalten);
    ListView->header()->setSectionsClickable(false);
    ListView->header()->setStretchLastSection(false);
    BtnSave = new QPushButton(this);
    BtnSave->setObjectName("BtnSave");
    BtnPrint = new QPushButton(this);
    BtnPrint->setObjectName("BtnPrint");
    BtnClose = new QPushButton(this);
    BtnClose->setObjectName("BtnClose");
    // Without auto-default, Enter in the list does not press Save, Print or Close.
    for (QPushButton* knopf : {BtnSave, BtnPrint, BtnClose})
        knopf->setAutoDefault(false);
    connect(BtnSave, &QPushButton::clicked, this, [this] { Sicher([this] { BtnSaveClick(); }); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { Sicher([this] { BtnPrintClick(); }); });
    // Close ends the dialog with result 2 directly; unlike Save and Print it is not run through
    // Sicher.
    connect(BtnClose, &QPushButton::clicked, this, [this] { done(2); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BtnSave);
    knoepfe->addWidget(BtnPrint);
    knoepfe->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelPcAndDeviceTime);
    // Stretch factor 1 gives all extra height to the list.
    layout->addWidget(ListView, 1);
    layout->addLayout(knoepfe);

    // Single-line time text with four spaces before the device part; it heads the saved file and
    // every printed page. The label below uses its own multi-line form.
    m_zeitZeile = SprAz::Txt10366 + " " + SprAz::Txt10367 + ": " + m_pcZeit + std::string(4, ' ') + m_kopf2 + ": " +
                  m_geraetZeit;
    setWindowTitle(DisplayText(SprAz::Txt10281));
    BtnClose->setText(DisplayText(SprAz::Txt10286));
    BtnPrint->setText(DisplayText(SprAz::Txt10287));
    BtnSave->setText(DisplayText(SprAz::Txt10288));
    // The label puts line breaks between Txt10366 and the rest and uses ten spaces between the PC
    // and device times.
    LabelPcAndDeviceTime->setText(DisplayText(SprAz::Txt10366 + "\n\r" + "\n\r" + SprAz::Txt10367 + ": " + m_pcZeit +
                                              std::string(10, ' ') + m_kopf2 + ": " + m_geraetZeit));
    QStringList titel;
    for (int spalte = 0; spalte < kSpalten; ++spalte) {
        titel << DisplayText(Spaltentitel(spalte));
        ListView->setColumnWidth(spalte, kSpaltenBreiten[spalte]);
    }
    ListView->setHeaderLabels(titel);
    // Every event row as tall as the first; a separator half as tall (TTrennerDelegate).
    ListView->setItemDelegate(new TTrennerDelegate(ListView));
    // Filled last, once the delegate and column widths are in place, because the fill measures the
    // columns.
    FillListView();
}

template <class F> void TDlgEreignisspeicher::Sicher(F f)
{
    Geschuetzt(f);
}

// Rebuilds the rows from m_ereignisse; the clear makes a repeated call replace rows instead of
// adding to them.
void TDlgEreignisspeicher::FillListView()
{
    LOG_FKT("TDlgEreignisspeicher::FillListView");
    ListView->clear();
    std::string vorherigerBereich;
    TStringList felder;
    for (int k = 0; k < m_ereignisse.Count(); ++k) {
        // Each call replaces the fields left from the previous row.
        felder.SetCommaText(m_ereignisse[k]);
        // Padding makes felder[1]..felder[5] always exist: "1,A" gains four empty fields.
        while (felder.Count() < kSpalten)
            felder.Add("");
        // A blank row where the area changes; none before the first.
        if (felder[1] != vorherigerBereich && !vorherigerBereich.empty()) {
            // The separator holds one space in column 0, so it has a text to size and to print.
            auto* trenner = new QTreeWidgetItem(ListView, QStringList{QStringLiteral(" ")});
            trenner->setData(0, kTrennerRolle, true);
            // No flags: the row cannot be selected or focused, so the view skips it.
            trenner->setFlags(Qt::NoItemFlags);
        }
        auto* item = new QTreeWidgetItem(ListView);
        // The number is the row's position in the list, not its own first field; separators are
        // not counted, so the third event shows 3.
        item->setText(0, QString::number(k + 1));
        for (int spalte = 1; spalte < kSpalten; ++spalte)
            item->setText(spalte, Q(felder[spalte]));
        vorherigerBereich = felder[1];
    }
    // Each column as wide as its title and its widest text, at least its own width; the window
    // as wide as the columns need, as far as the screen allows.
    int breite = 0;
    for (int spalte = 0; spalte < kSpalten; ++spalte) {
        // Fitting to contents also takes the header title into account.
        ListView->resizeColumnToContents(spalte);
        ListView->setColumnWidth(spalte, std::max(ListView->columnWidth(spalte), kSpaltenBreiten[spalte]));
        breite += ListView->columnWidth(spalte);
    }
    const QMargins innen = layout() != nullptr ? layout()->contentsMargins() : QMargins();
    // The extra width covers the layout margins, both sides of the view's frame and a vertical
    // scroll bar, so all columns stay visible when the list scrolls.
    const int rand = innen.left() + innen.right() + 2 * ListView->frameWidth() +
                     ListView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListView);
    const QScreen* schirm = screen();
    // Without a screen, the limit is the needed width itself.
    const int hoechstens = schirm != nullptr ? schirm->availableGeometry().width() : breite + rand;
    // The window never shrinks and grows at most to the screen width. With width 620: needing 800
    // gives 800; needing 2500 on a 1920 screen gives 1920. The inner max keeps clamp's lower bound
    // at or below its upper bound when the window is already wider than the screen.
    resize(std::clamp(breite + rand, width(), std::max(width(), hoechstens)), height());
}

std::string TDlgEreignisspeicher::SpeicherOrdner()
{
    // A program at C:/x/prog.exe gives C:/x/prog/Ereignisspeicher/.
    return std::filesystem::path(GetModuleFileName()).replace_extension().string() + "/Ereignisspeicher/";
}

std::vector<std::string> TDlgEreignisspeicher::Dateizeilen() const
{
    // The file order is header 1, then the time line, then the captions, then the rows.
    std::vector<std::string> zeilen{m_kopf1, m_zeitZeile};
    TStringList titel;
    for (int spalte = 0; spalte < kSpalten; ++spalte)
        titel.Add(Spaltentitel(spalte));
    zeilen.push_back(titel.CommaText());
    // Rows are written as they came: unpadded, unnumbered and without separators.
    for (int k = 0; k < m_ereignisse.Count(); ++k)
        zeilen.push_back(m_ereignisse[k]);
    return zeilen;
}

bool TDlgEreignisspeicher::Speichern(const std::string& datei, std::string& fehler) const
{
    LOG_FKT("TDlgEreignisspeicher::Speichern");
    std::string inhalt;
    for (const std::string& zeile : Dateizeilen())
        inhalt += zeile + "\r\n";
    // On failure fehler carries the reason back to BtnSaveClick.
    if (!DateiZugriff::SchreibenAtomar(datei, inhalt, fehler))
        return false;
    return true;
}

void TDlgEreignisspeicher::BtnSaveClick()
{
    LOG_FKT("TDlgEreignisspeicher::BtnSaveClick");
    TDateiDialog dialog(this);
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(Q(SpeicherOrdner()));
    // Proposes a file name from the language table.
    dialog.selectFile(Q(SprAz::Txt10282));
    const QStringList filter = DateiZugriff::NamensFilter(SprAz::Txt10346);
    dialog.setNameFilters(filter);
    // The second filter is preselected only when there are at least two; otherwise the dialog
    // keeps its own choice.
    if (filter.size() >= 2)
        dialog.selectNameFilter(filter[1]);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // An empty hook or a cancelled dialog ends without writing anything.
    if (!SaveDialogAusfuehren || !SaveDialogAusfuehren(dialog))
        return;
    const std::string datei = DateiZugriff::GewaehlteDatei(dialog);
    if (datei.empty())
        return;
    std::string fehler;
    if (!Speichern(datei, fehler))
        MessageBox(nullptr, "Die Datei konnte nicht gespeichert werden:\n" + datei + "\n" + fehler, Spredit::Txt9003,
                   MB_OK | MB_ICONERROR);
}

void TDlgEreignisspeicher::BtnPrintClick()
{
    LOG_FKT("TDlgEreignisspeicher::BtnPrintClick");
    QPrinter printer(QPrinter::HighResolution);
    // The page margins and insets used in printing are device units at this resolution.
    printer.setResolution(600);
    if (!OvandoAnzeige().Druckdialog(printer, this))
        return;
    // Set after the dialog, so the page is landscape whatever was chosen there.
    printer.setPageOrientation(QPageLayout::Landscape);
    TOvandoDruckerCanvas canvas(printer);
    // A canvas that could not start ends the print without output.
    if (!canvas.IsActive())
        return;
    Drucke(canvas);
    // Ende finishes the print job after all pages are drawn.
    canvas.Ende();
}

// Draws a frame inside the margins, the header line with the page number, the time line and the
// captions. A vertical rule follows each column and runs down to the bottom margin. The return
// value is the y just below the caption rule.
int TDlgEreignisspeicher::PrintPageHeader(TOvandoCanvas& canvas, int seite) const
{
    const int breite = canvas.PageWidth();
    const int hoehe = canvas.PageHeight();
    canvas.Rectangle({kRandLinks, kRandOben, breite - kRandRechts, hoehe - kRandUnten});
    int x = kRandLinks + 30;
    int y = kRandOben + 30;
    // The page title, empty here, takes 25 characters.
    std::string titel = m_seitenTitel;
    // Padding keeps the page text at a fixed width: an empty title becomes 25 blanks.
    if (titel.size() < 25)
        titel.append(25 - titel.size(), ' ');
    canvas.TextOut(x, y, m_kopf1 + std::string(8, ' ') + titel);
    // The page number starts 300 units left of the right margin.
    canvas.TextOut(breite - kRandRechts - 300, y, " Seite " + std::to_string(seite));
    y += canvas.TextHeight(m_zeitZeile) + 30;
    canvas.TextOut(x, y, m_zeitZeile);
    // Skips two line heights, leaving a blank line before the captions.
    y += 2 * (canvas.TextHeight(m_zeitZeile) + 30);
    // Equal column widths: a page 6600 wide gives (6600 - 300 - 200) / 6 = 1016.
    const int w = (breite - kRandLinks - kRandRechts) / kSpalten;
    for (int spalte = 0; spalte < kSpalten; ++spalte) {
        const std::string& text = Spaltentitel(spalte);
        const int h = canvas.TextHeight(text);
        // Each caption is clipped 30 units inside both sides of its column.
        canvas.TextRect({x + 30, y, x + w - 30, y + h}, x + 30, y, text);
        x += w;
        canvas.Line(x, y, x, hoehe - kRandUnten);
    }
    // Every caption is taken as tall as the first when placing the rule under them.
    y += canvas.TextHeight(Spaltentitel(0));
    canvas.Line(kRandLinks, y, breite - kRandRechts, y);
    return y;
}

void TDlgEreignisspeicher::Drucke(TOvandoCanvas& canvas) const
{
    LOG_FKT("TDlgEreignisspeicher::Drucke");
    int seite = 1;
    int y = PrintPageHeader(canvas, seite);
    // Must match the column width used by PrintPageHeader, so cells line up with the ruled
    // columns.
    const int w = (canvas.PageWidth() - kRandLinks - kRandRechts) / kSpalten;
    // Rows come from the view, not the event list, so separators and the shown running numbers are
    // printed as well.
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView->topLevelItem(i);
        const std::string text = item->text(0).toStdString();
        int x = kRandLinks + 30;
        y += canvas.TextHeight(text);
        // A row that would end within 100 units of the bottom margin goes to a new page: that
        // page's header is drawn, then the row is placed one line below it.
        if (y > canvas.PageHeight() - kRandUnten - 100) {
            canvas.NewPage();
            y = PrintPageHeader(canvas, ++seite) + canvas.TextHeight(text);
        }
        const int h = canvas.TextHeight(text);
        // Each cell is clipped 60 units short of its column's width.
        canvas.TextRect({x, y, x + w - 60, y + h}, x, y, text);
        // A separator row has its caption only.
        for (int spalte = 1; spalte < item->columnCount(); ++spalte) {
            const std::string zelle = item->text(spalte).toStdString();
            x += w;
            canvas.TextRect({x, y, x + w - 60, y + canvas.TextHeight(zelle)}, x, y, zelle);
        }
    }
}
