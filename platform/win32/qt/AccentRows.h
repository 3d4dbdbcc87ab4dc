#pragma once
// Rows of lists, trees and tables as tall as their font's accents need. Qt makes a row of an
// item view as tall as its font's ascent and descent; the dots of a capital umlaut reach
// above the ascent in common fonts (DejaVu Sans among them), and a row just that tall cuts
// them off: "Überfallmelder" reads "Uberfallmelder". Windows' fonts keep their accents
// within the ascent. So does a line edit's selection.

#include <QLineEdit>

class QFontMetrics;

// How far the capital umlauts' ink reaches above the font's ascent, in pixels (0 when it
// stays within).
int AccentOverhang(const QFontMetrics& metrics);

// Gives the application a style (over the one it has) whose item view rows leave that room
// above and below the text, which they centre. Without a QApplication it does nothing.
void RowsTallEnoughForAccents();

// A line edit that shows the capital umlauts' dots while a part of its text is selected. Qt
// then draws the whole text only within the line's ascent and descent: selected (as a cell's
// editor selects its text on entry) "Ölfeld Äußere" reads "Olfeld Außere". This one draws the
// text, and the selection, up to the dots' top.
class TAccentLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent* event) override;
};
