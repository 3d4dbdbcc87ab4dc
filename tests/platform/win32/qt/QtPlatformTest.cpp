/*
 * Tests the Qt layer behind the Win32-style calls: MessageBox flags turned into a QMessageBox's
 * buttons, icon, default and answer, InputBox, the posted-message queue, and WinHelp's help
 * window. It also checks how the platform hooks shape shown widgets: dialogs as wide as their
 * titles, boxes centred on their owner, file dialogs in the German locale, and rows and selections
 * tall enough for a capital umlaut's dots. Every test first calls EnsureApplication, which makes
 * the one QApplication and installs the hooks once. Modal calls are answered through WhenShown, a
 * timer that fires inside the dialog's own event loop.
 */
#include "tests/support/qt/QtTestUmgebung.h"
#include "win32/MessageBox.h"
#include "win32/Shell.h"
#include "win32/Windows.h"
#include "win32/qt/AccentRows.h"
#include "win32/qt/HelpWindow.h"
#include "win32/qt/QtPlatform.h"
#include "win32/qt/TitleWidth.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The application is made once and never deleted. argc and argv are static because QApplication
// keeps references to them for its whole life. QtTestUmgebung runs before the application is
// built, and InstallQtPlatformHooks after.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "test_win32_qt";
    static char* argv[] = {name, nullptr};
    static QApplication* app = nullptr; // lives until the process ends
    if (!app) {
        QtTestUmgebung();
        app = new QApplication(argc, argv);
        InstallQtPlatformHooks();
    }
}

// Runs act on the first visible top-level widget of type T, from the dialog's own event loop.
template <typename T>
std::unique_ptr<QTimer> WhenShown(std::function<void(T*)> act)
{
    // A zero-interval timer fires from whatever event loop is running, a modal dialog's exec
    // included, so it reaches a dialog whose showing call has not yet returned. It stops itself
    // before act, so act runs only once even if act spins the loop again. The caller keeps the
    // returned timer alive until the dialog is gone; destroying the timer stops it.
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(0);
    QTimer* raw = timer.get();
    QObject::connect(raw, &QTimer::timeout, [raw, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) {
                raw->stop();
                act(dialog);
                return;
            }
        }
    });
    timer->start();
    return timer;
}

void PressKey(QWidget* widget, int key)
{
    // sendEvent delivers the press at once, without a release and without the window needing
    // focus, so the box handles the key inside its own loop.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

TEST(QtMessageBox, ButtonsIconDefaultAndAnswersFollowTheWindowsFlags)
{
    EnsureApplication();
    enum Action { Return, Escape, Click };
    using SB = QMessageBox::StandardButton;
    struct Row {
        const char* name;
        UINT flags;
        QMessageBox::StandardButtons buttons;
        SB defaultButton;
        QMessageBox::Icon icon;
        Action action;
        SB clicked;
        int answer;
    };
    // Return takes the default button (MB_DEFBUTTON2 makes it the second, MB_DEFBUTTON3 the
    // third). Escape answers IDCANCEL where Cancel exists, IDNO for yes/no, IDABORT for
    // abort/retry/ignore and IDOK for OK alone. Click presses the row's button directly.
    const Row rows[] = {
        {"ok", MB_OK, SB::Ok, SB::Ok, QMessageBox::NoIcon, Escape, SB::NoButton, IDOK},
        {"ok/cancel", MB_OKCANCEL | MB_ICONQUESTION, SB::Ok | SB::Cancel, SB::Ok, QMessageBox::Question, Return,
         SB::NoButton, IDOK},
        {"ok/cancel default 2", MB_OKCANCEL | MB_DEFBUTTON2, SB::Ok | SB::Cancel, SB::Cancel, QMessageBox::NoIcon,
         Return, SB::NoButton, IDCANCEL},
        {"yes/no default 2", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, SB::Yes | SB::No, SB::No,
         QMessageBox::Warning, Return, SB::NoButton, IDNO},
        {"yes/no escape", MB_YESNO | MB_ICONQUESTION, SB::Yes | SB::No, SB::Yes, QMessageBox::Question, Escape,
         SB::NoButton, IDNO},
        {"yes/no/cancel escape", MB_YESNOCANCEL | MB_ICONINFORMATION, SB::Yes | SB::No | SB::Cancel, SB::Yes,
         QMessageBox::Information, Escape, SB::NoButton, IDCANCEL},
        {"yes/no/cancel click", MB_YESNOCANCEL, SB::Yes | SB::No | SB::Cancel, SB::Yes, QMessageBox::NoIcon, Click,
         SB::No, IDNO},
        {"retry/cancel", MB_RETRYCANCEL | MB_ICONERROR, SB::Retry | SB::Cancel, SB::Retry, QMessageBox::Critical,
         Click, SB::Retry, IDRETRY},
        {"abort/retry/ignore", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, SB::Abort | SB::Retry | SB::Ignore, SB::Ignore,
         QMessageBox::NoIcon, Escape, SB::NoButton, IDABORT},
    };
    // The handle is bound to the owner widget, so MessageBox must parent the box to it.
    QWidget owner;
    HWND handle = CreateWindowHandle({});
    SetWindowWidget(handle, &owner);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QMessageBox::StandardButtons buttons;
        SB defaultButton = SB::NoButton;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text, caption;
        QWidget* parent = nullptr;
        // The box is read before it is answered, because once it closes MessageBox returns and the
        // box is gone.
        auto timer = WhenShown<QMessageBox>([&](QMessageBox* box) {
            buttons = box->standardButtons();
            defaultButton = box->standardButton(box->defaultButton());
            icon = box->icon();
            text = box->text();
            caption = box->windowTitle();
            parent = box->parentWidget();
            if (row.action == Click)
                box->button(row.clicked)->click();
            else
                PressKey(box, row.action == Return ? Qt::Key_Return : Qt::Key_Escape);
        });
        // The text mixes "\n\r" and "\r\n" and the caption ends in "\r": each line break must come
        // out as one "\n" and every stray carriage return must be dropped.
        const int answer = MessageBox(handle, "Zeile 1\n\rZeile 2\r\nZeile 3", "Frage\r", row.flags);
        EXPECT_EQ(answer, row.answer);
        EXPECT_EQ(buttons, row.buttons);
        EXPECT_EQ(defaultButton, row.defaultButton);
        EXPECT_EQ(icon, row.icon);
        EXPECT_EQ(text, QStringLiteral("Zeile 1\nZeile 2\nZeile 3"));
        EXPECT_EQ(caption, QStringLiteral("Frage"));
        EXPECT_EQ(parent, &owner);
    }
    // Once the widget is unbound, WindowWidget must answer null for the handle.
    SetWindowWidget(handle, nullptr);
    EXPECT_EQ(WindowWidget(handle), nullptr);
    DestroyWindow(handle);
}

TEST(QtInputBox, AnswersTheTextAsItStandsAlsoWhenCancelled)
{
    EnsureApplication();
    // The dialog is cancelled after text is typed: InputBox must still answer the text as it
    // stands.
    auto timer = WhenShown<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue(QStringLiteral("244_ID"));
        dialog->reject();
    });
    EXPECT_EQ(InputBox(nullptr, "Devicetype", "Set module name, e.g. 244_ID", ""), "244_ID");
}

TEST(QtMessageDrain, PostWakesTheEventLoopButPaintingAloneDeliversNothing)
{
    EnsureApplication();
    std::vector<UINT> delivered;
    HWND window = CreateWindowHandle([&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        delivered.push_back(message);
        return 0;
    });
    // Posted messages wait in the queue. ProcessPendingPaints must not deliver them; the next
    // processEvents delivers both in the order they were posted and empties the queue. SendMessage
    // calls the window procedure at once and returns its result.
    PostMessage(window, WM_USER + 1, 0, 0);
    PostMessage(window, WM_USER + 2, 0, 0);
    ProcessPendingPaints();
    EXPECT_TRUE(delivered.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(PendingMessageCount(), 0);
    EXPECT_EQ(SendMessage(window, WM_USER + 3, 0, 0), 0);
    EXPECT_EQ(delivered.back(), WM_USER + 3u);
    DestroyWindow(window);
}

// A help document shows its contents or a topic, and what it cannot show is told in a box;
// asked for in a modal dialog, the window belongs to the dialog, so it can be read meanwhile.
TEST(QtHelp, ShowsTheContentsOrATopicAndTellsWhatItCannotShow)
{
    EnsureApplication();
    // The process id in the name keeps parallel runs apart. The anchor named 5110 is the one the
    // topic rows ask for.
    const std::string datei =
        (std::filesystem::temp_directory_path() / ("hilfe-" + std::to_string(::getpid()) + ".hlp")).string();
    std::ofstream(datei) << "<h1>Inhalt</h1><h2><a name=\"5110\"></a>Gruppenadressen</h2><p>Zuweisen</p>";
    std::vector<std::string> boxen;
    // The hook stands in for the message box: it records the text and answers IDOK, so nothing
    // modal blocks the test. The previous hook is put back at the end.
    auto alterHook = SetMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
        boxen.push_back(text);
        return IDOK;
    });
    struct Row {
        const char* name;
        UINT command;
        std::uintptr_t data;
        const char* thema; // the fragment shown; nullptr: nothing shown, the box names text
        const char* text;
    };
    // WinHelp returns true exactly when it shows something. HELP_FINDER shows the contents with an
    // empty fragment. HELP_CONTEXT 5110 shows that anchor, while 4711, which the document lacks,
    // gives a box naming it. The unknown command 0x101 gives a box naming it as 257.
    const Row rows[] = {
        {"contents", HELP_FINDER, 10, "", nullptr},
        {"topic", HELP_CONTEXT, 5110, "5110", nullptr},
        {"topic the document lacks", HELP_CONTEXT, 4711, nullptr, "4711"},
        {"another command", 0x101, 0, nullptr, "Befehl 257"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boxen.clear();
        EXPECT_EQ(WinHelp(nullptr, datei, row.command, row.data), row.thema != nullptr);
        if (row.thema == nullptr) {
            ASSERT_EQ(boxen.size(), 1u);
            EXPECT_NE(boxen[0].find(row.text), std::string::npos) << boxen[0];
            continue;
        }
        EXPECT_TRUE(boxen.empty());
        ASSERT_NE(HelpBrowser(), nullptr);
        EXPECT_TRUE(HelpBrowser()->window()->isVisible());
        EXPECT_EQ(HelpBrowser()->source().fragment().toStdString(), row.thema);
    }
    // Escape closes it, as it does a dialog.
    QPointer<QWidget> hilfe = HelpBrowser()->window();
    // The window must be active before the key is sent, or Escape would not reach it. The QPointer
    // turns null if the window deletes itself on close, so a closed window and a hidden one both
    // pass.
    hilfe->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hilfe));
    QTest::keyClick(hilfe, Qt::Key_Escape);
    EXPECT_TRUE(hilfe == nullptr || !hilfe->isVisible()) << "Escape leaves the help window open";

    QDialog dialog;
    // WinHelp is called from inside a modal dialog's loop: the help window must belong to that
    // dialog, which keeps it usable while the dialog is open.
    auto timer = WhenShown<QDialog>([&](QDialog* d) {
        EXPECT_TRUE(WinHelp(nullptr, datei, HELP_CONTEXT, 5110));
        d->accept();
    });
    dialog.exec();
    ASSERT_NE(HelpBrowser(), nullptr);
    EXPECT_EQ(HelpBrowser()->window()->parentWidget(), &dialog);
    boxen.clear();
    // HELP_QUIT needs no file name; it closes the window and shows no box.
    EXPECT_TRUE(WinHelp(nullptr, "", HELP_QUIT, 0));
    EXPECT_TRUE(HelpBrowser() == nullptr || !HelpBrowser()->window()->isVisible()) << "the help window stays";
    EXPECT_TRUE(boxen.empty());
    SetMessageBoxHook(std::move(alterHook));
    std::filesystem::remove(datei);
}

TEST(QtTitleWidth, DialogsAreShownAtLeastAsWideAsTheirTitles)
{
    EnsureApplication();
    struct Row {
        const char* title;
        std::function<QWidget*()> make;
    };
    // Both kinds of message box, a plain dialog with a fixed size of 120 by 60, and an input
    // dialog are all held to the title width.
    const Row rows[] = {
        {"Export", [] { return new QMessageBox(QMessageBox::Information, "Export", "Export beendet."); }},
        {"Ets-Projekt-Import", [] { return new QMessageBox(QMessageBox::NoIcon, "Ets-Projekt-Import", "OK"); }},
        {"Eingänge hinzufügen", [] {
             auto* dialog = new QDialog;
             dialog->setFixedSize(120, 60);
             return dialog;
         }},
        {"Devicetype", [] { return new QInputDialog; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        std::unique_ptr<QWidget> dialog(row.make());
        dialog->setWindowTitle(QString::fromUtf8(row.title));
        dialog->show();
        QApplication::processEvents();
        // The width is checked again after hiding and showing, since the widening must hold at
        // every showing and not only the first.
        EXPECT_GE(dialog->width(), TitleWidth(*dialog));
        dialog->hide();
        dialog->show();
        EXPECT_GE(dialog->width(), TitleWidth(*dialog)) << "shown again";
    }
    // A title of 400 'W's is wider than the title rule could honour: the dialog must still fit the
    // screen's available width.
    QDialog lang;
    lang.setWindowTitle(QString(400, QLatin1Char('W')));
    lang.show();
    QApplication::processEvents();
    EXPECT_LE(lang.width(), lang.screen()->availableGeometry().width()) << "a title longer than the screen";
    // A plain widget is not a dialog, so it keeps the width it was resized to, 100.
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Alarmzentrale mit einem langen Titel"));
    fenster.resize(100, 50);
    fenster.show();
    QApplication::processEvents();
    EXPECT_EQ(fenster.width(), 100) << "only dialogs are widened";
}

// A box takes its size as it is shown: it is placed at that size, its middle over its
// owner's, however wide its text makes it.
TEST(QtDialogPlace, ABoxIsCentredOnItsOwnerAtTheSizeItIsShownWith)
{
    EnsureApplication();
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Miraval"));
    // The owner is shown at a known place and size, so its frame's centre is fixed before any box
    // appears.
    owner.setGeometry(40, 60, 642, 480);
    owner.show();
    QApplication::processEvents();
    const struct {
        const char* name;
        QString text;
    } rows[] = {
        {"a question", QStringLiteral("Wollen Sie die Änderungen übernehmen?")},
        {"a box about 500 pixels wide",
         QStringLiteral("return fehlgeschlagen\nDie Daten konnten nicht an die ETS zurückgegeben werden.\n") +
             QString(70, QLatin1Char('x'))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Close"), row.text, QMessageBox::Ok, &owner);
        box.show();
        QApplication::processEvents();
        // A tolerance of one pixel allows for rounding when the two widths differ by an odd
        // number.
        EXPECT_LE(std::abs(box.frameGeometry().center().x() - owner.frameGeometry().center().x()), 1)
            << box.frameGeometry().x() << " + " << box.frameGeometry().width();
        box.hide();
        // The text grows while the box is hidden, so the second showing has a new size: the box
        // must be centred at that size, not the first.
        box.setText(row.text + QStringLiteral(" und mehr"));
        box.show();
        QApplication::processEvents();
        EXPECT_LE(std::abs(box.frameGeometry().center().x() - owner.frameGeometry().center().x()), 1)
            << "shown again";
    }
}

// The file dialog writes its sizes and dates in the default locale, not in that of the
// environment: the German one that the program's start (LoadQtTranslations) makes the default,
// whatever the default was before. A folder has no size.
TEST(QtDialogDates, AFileDialogWritesItsSizesAndDatesInTheGermanLocaleTheStartSets)
{
    EnsureApplication();
    // The earlier default locale is kept to restore at the end. An English default is set first,
    // so a German result can only come from LoadQtTranslations.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto uebersetzer = [] { return QCoreApplication::instance()->findChildren<QTranslator*>(); };
    // Only the translators LoadQtTranslations added are removed and deleted; those present before
    // it stay.
    const auto vorherUebersetzer = uebersetzer();
    (void)LoadQtTranslations(*QCoreApplication::instance());
    // The other tests here see Qt's own texts: the translation goes again.
    for (QTranslator* t : uebersetzer())
        if (!vorherUebersetzer.contains(t)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_EQ(QLocale().territory(), QLocale::Germany);
    // German groups thousands with a dot and uses a comma for the decimal point.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("test_win32_qt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner / "AZ");
    const std::filesystem::path datei = ordner / "demo.azp";
    // The sizes are chosen so the size column has known texts: 50 bytes is written in bytes, and
    // 11429 / 1024 = 11.16 gives "11,16 KiB".
    std::ofstream(datei) << std::string(50, 'x');
    const std::filesystem::path gross = ordner / "gross.azx";
    std::ofstream(gross) << std::string(11429, 'x');
    QFile zeit(QString::fromStdString(datei.string()));
    ASSERT_TRUE(zeit.open(QIODevice::ReadWrite));
    // A fixed modification time gives the date column a known text in the German short format.
    ASSERT_TRUE(zeit.setFileTime(QDateTime(QDate(2026, 12, 9), QTime(18, 41)), QFileDevice::FileModificationTime));
    zeit.close();
    {
        QFileDialog dialog(nullptr, QString(), QString::fromStdString(ordner.string()));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.resize(620, 430); // the template dialogs' size beside the main window
        dialog.show();
        ASSERT_NE(dialog.proxyModel(), nullptr);
        // Looks up the path's index in the dialog's QFileSystemModel in the given column and maps
        // it through the proxy to the text shown: column 1 is the size, 2 the type, 3 the date.
        const auto zelle = [&](const std::filesystem::path& pfad, int spalte) {
            return dialog.proxyModel()
                ->mapFromSource(
                    dialog.findChild<QFileSystemModel*>()->index(QString::fromStdString(pfad.string()), spalte))
                .data()
                .toString();
        };
        // The file system model fills in details asynchronously. The loop polls up to 200 times,
        // 10 ms each, until the cell is filled, and stops as soon as it is.
        for (int i = 0; i < 200 && zelle(datei, 3).isEmpty(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(zelle(datei, 3), QStringLiteral("09.12.26 18:41"));
        EXPECT_EQ(zelle(datei, 1), QStringLiteral("50 Bytes"));
        // A folder's size cell stays empty.
        EXPECT_EQ(zelle(ordner / "AZ", 1), QString());
        // Read whole, not "11,...KiB".
        auto* liste = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(liste, nullptr);
        for (int i = 0; i < 200 && zelle(gross, 1).isEmpty(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(zelle(gross, 1), QStringLiteral("11,16 KiB"));
        // The size, the type ("Verzeichnis") and the date read whole.
        for (const int spalte : {1, 2, 3})
            EXPECT_GE(liste->header()->sectionSize(spalte),
                      static_cast<QAbstractItemView*>(liste)->sizeHintForColumn(spalte));
    }
    std::filesystem::remove_all(ordner);
    QLocale::setDefault(vorher);
}

// A row of a list or a tree shows the dots of a capital umlaut: with the text centred in it,
// the ink of "Ü" starts below the row's top, in the application's font and in a larger one.
TEST(QtAccentRows, ListAndTreeRowsHoldTheCapitalUmlautsDots)
{
    EnsureApplication();
    // 0 keeps the application's font; 14 sets a larger point size on both views.
    for (const int punkte : {0, 14}) {
        SCOPED_TRACE(punkte);
        QTreeWidget baum;
        QListWidget liste;
        for (QAbstractItemView* ansicht : {static_cast<QAbstractItemView*>(&baum), static_cast<QAbstractItemView*>(&liste)})
            if (punkte > 0) {
                QFont schrift = ansicht->font();
                schrift.setPointSize(punkte);
                ansicht->setFont(schrift);
            }
        baum.setColumnCount(1);
        auto* eintrag = new QTreeWidgetItem(&baum, QStringList{QStringLiteral("Überfallmelder")});
        liste.addItem(QStringLiteral("Überfallmelder"));
        baum.show();
        liste.show();
        QApplication::processEvents();
        for (const auto& [ansicht, zeile] : {std::pair<QAbstractItemView*, QRect>{&baum, baum.visualItemRect(eintrag)},
                                            {&liste, liste.visualItemRect(liste.item(0))}}) {
            const QFontMetrics metrik(ansicht->font());
            // The baseline of text centred in the row is the row top + (row height - font height)
            // / 2 + ascent. tightBoundingRect's top is negative, the ink's height above the
            // baseline, so the sum is where the dots begin. Example: a row 20 high, a font 16 high
            // with ascent 13, gives a baseline at top + 15; ink reaching 14 above it starts at top
            // + 1, inside the row.
            const int grundlinie = zeile.top() + (zeile.height() - metrik.height()) / 2 + metrik.ascent();
            EXPECT_GE(grundlinie + metrik.tightBoundingRect(QStringLiteral("Ü")).top(), zeile.top())
                << ansicht->metaObject()->className() << " row " << zeile.height() << " px";
        }
    }
}

// A line edit's selection shows the dots too: its colour reaches up to the dots' top, which
// the text shows there.
TEST(QtAccentRows, ALineEditsSelectionHoldsTheCapitalUmlautsDots)
{
    EnsureApplication();
    TAccentLineEdit zeile;
    zeile.setFrame(false);
    zeile.setText(QStringLiteral("Ölfeld Äußere"));
    zeile.resize(200, 26);
    zeile.show();
    // The same widget is grabbed twice, unselected and then fully selected, so both images share
    // one layout.
    const QImage ohne = zeile.grab().toImage();
    zeile.selectAll();
    const QImage mit = zeile.grab().toImage();
    // The top of the unselected text's ink: the dots.
    int tinte = -1;
    // Scanning from the top, the first row holding a pixel darker than grey 128 is where the
    // unselected text's ink begins.
    for (int y = 0; y < ohne.height() && tinte < 0; ++y)
        for (int x = 0; x < ohne.width() && tinte < 0; ++x)
            if (qGray(ohne.pixel(x, y)) < 128)
                tinte = y;
    ASSERT_GE(tinte, 0);
    // In that row of the selected text: the selection's colour, and the dots lighter within it.
    const QColor markiert = zeile.palette().color(QPalette::Highlight);
    int von = -1, bis = -1, punkte = 0;
    // In that row, von takes the first pixel of exactly the highlight colour and bis each later
    // one, so it ends as the last.
    for (int x = 0; x < mit.width(); ++x)
        if (QColor(mit.pixel(x, tinte)) == markiert)
            (von < 0 ? von : bis) = x;
    for (int x = von + 1; von >= 0 && x < bis; ++x)
        punkte += qGray(mit.pixel(x, tinte)) > qGray(markiert.rgb()) + 40 ? 1 : 0;
    EXPECT_GE(von, 0) << "the selection's colour stops below the dots (row " << tinte << ")";
    EXPECT_GT(punkte, 0) << "no dots in the selection";
}

} // namespace
