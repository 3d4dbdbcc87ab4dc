/*
 * Answers the help commands HELP_QUIT, HELP_FINDER and HELP_CONTEXT with a Qt text browser window.
 * ShowHelpWindow first checks the command, that the file opens and, for a context call, that the
 * topic's anchor exists. Any failure is told to the user in a message box and answered with false.
 * One window is kept in a function-static QPointer and is rebuilt when the parent it should have
 * changes. HelpBrowser gives other code the browser of the open window.
 */
#include "win32/qt/HelpWindow.h"

#include "win32/MessageBox.h"
#include "win32/Shell.h"
#include "win32/qt/QtPlatform.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A separate top-level window that is still a child of its parent, so it goes when the parent is
// deleted.
class THelpWindow : public QWidget {
public:
    explicit THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
    {
        setObjectName(QStringLiteral("HilfeFenster"));
        // After a close the window is deleted and the QPointer in helpWindow becomes null, so the
        // next call builds a new window.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Hilfe"));
        m_browser = new QTextBrowser(this);
        auto* inhalt = new QPushButton(QStringLiteral("&Inhalt"), this);
        auto* zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
        // The button stays disabled until the browser reports history through backwardAvailable.
        zurueck->setEnabled(false);
        connect(inhalt, &QPushButton::clicked, this, [this] { ZeigeInhalt(); });
        connect(zurueck, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
        connect(m_browser, &QTextBrowser::backwardAvailable, zurueck, &QPushButton::setEnabled);
        // Escape closes it, as it does a dialog.
        connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
        auto* knoepfe = new QHBoxLayout;
        knoepfe->addWidget(inhalt);
        knoepfe->addWidget(zurueck);
        knoepfe->addStretch();
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(knoepfe);
        layout->addWidget(m_browser);
        resize(640, 520);
    }

    QTextBrowser* Browser() const { return m_browser; }

    // Loads the file when it is not the one shown; the fragment names the topic, none the top.
    void Zeige(const QUrl& datei, const QString& thema)
    {
        // The file is loaded only when a different file, or none, is shown. The second setSource
        // then points to the topic's fragment.
        if (m_browser->source().adjusted(QUrl::RemoveFragment) != datei)
            m_browser->setSource(datei, QTextDocument::HtmlResource);
        QUrl ziel = datei;
        if (!thema.isEmpty())
            ziel.setFragment(thema);
        m_browser->setSource(ziel, QTextDocument::HtmlResource);
        if (thema.isEmpty())
            m_browser->verticalScrollBar()->setValue(0);
    }

private:
    void ZeigeInhalt() { Zeige(m_browser->source().adjusted(QUrl::RemoveFragment), {}); }

    QTextBrowser* m_browser = nullptr;
};

QPointer<THelpWindow>& helpWindow()
{
    // The one help window of the process, or null when none is open.
    static QPointer<THelpWindow> window;
    return window;
}

bool hasAnchor(const QTextDocument& document, const QString& name)
{
    // A topic exists only when some fragment in some block carries it among its anchor names.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name))
                return true;
    return false;
}

bool tellUser(HWND owner, const std::string& text)
{
    // Answers false so that callers can return its result directly.
    MessageBox(owner, text, "Hilfe", MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace

bool ShowHelpWindow(HWND owner, const std::string& helpFile, UINT command, std::uintptr_t data)
{
    // HELP_QUIT closes the window if there is one and succeeds either way.
    if (command == HELP_QUIT) {
        if (helpWindow())
            helpWindow()->close();
        return true;
    }
    if (command != HELP_FINDER && command != HELP_CONTEXT)
        return tellUser(owner, "Die Hilfe kennt den Befehl " + std::to_string(command) + " nicht.");
    const QString pfad = QString::fromStdString(helpFile);
    QFile datei(pfad);
    // The file is opened here only to check that it can be read and, for a topic, to search its
    // HTML. The window loads it again through its URL.
    if (!datei.open(QIODevice::ReadOnly))
        return tellUser(owner, "Die Hilfedatei \"" + helpFile + "\" konnte nicht geöffnet werden.");
    // The context number becomes the anchor name: data 120 looks for the anchor "120".
    const QString thema = command == HELP_CONTEXT ? QString::number(data) : QString();
    if (!thema.isEmpty()) {
        QTextDocument dokument;
        dokument.setHtml(QString::fromUtf8(datei.readAll()));
        if (!hasAnchor(dokument, thema))
            return tellUser(owner, "Das Hilfethema " + thema.toStdString() + " ist in der Hilfedatei \"" +
                                       helpFile + "\" nicht enthalten.");
    }

    // A modal dialog that is open becomes the parent, so the help window belongs to that dialog.
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr)
        parent = DialogParent(owner);
    QPointer<THelpWindow>& window = helpWindow();
    // A window under a different parent is deleted and rebuilt under the new one, which loses its
    // history.
    if (window && window->parentWidget() != parent)
        delete window.data();
    if (!window)
        window = new THelpWindow(parent);
    // The absolute path keeps the URL the same from call to call, so Zeige's comparison holds even
    // when helpFile is relative.
    window->Zeige(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()), thema);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

QTextBrowser* HelpBrowser()
{
    // Null while no help window is open.
    return helpWindow() ? helpWindow()->Browser() : nullptr;
}
