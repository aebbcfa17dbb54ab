#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class SoundFontSetup;

// The Advanced SoundFont window: the "soundfont" lines of timidity.cfg as a
// list the user can add to, remove from and reorder, written back whole on OK.
// The list shows the last line on top, as the renderer consults it first.
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    // Add stops at this many entries. A file with more lines is still shown
    // whole, so OK never drops an entry the user did not remove.
    static constexpr int maxSoundFonts = 50;

    explicit TForm2(SoundFontSetup &soundFonts, QWidget *parent = nullptr);

    QListWidget *ListBox1;
    QPushButton *Button1; // Add
    QPushButton *Button2; // Remove
    QPushButton *Button3; // Up
    QPushButton *Button4; // Down
    QPushButton *Button6; // OK
    QPushButton *Button7; // Cancel
    QLabel *Label1;

    // The SoundFont paths in file order: the first is the file's first line.
    QStringList sf2Paths;
    int sf2PathCount() const { return int(sf2Paths.size()); }

    void Refreshlist();
    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button6Click();
    void Button7Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // Escape cancels

private:
    void createControls();
    void connectHandlers();
    int chosenIndex() const;

    SoundFontSetup &m_soundFonts;
};
