#pragma once

#include "ui/Language.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class StaticText;

// The About window. It is created hidden, shown modeless from the Help menu
// and hidden again by its Close button or its title bar; it lives as long as
// the program.
//
// A click on the title, while the hidden box under the version text holds the
// word "wqz", grows the window, scrolls the credits up from below its edge and
// shrinks it again.
class TForm3 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    // The heights of the window: as designed, as shown, and while the credits
    // scroll.
    static constexpr int designedHeight = 211;
    static constexpr int shownHeight = 203;
    static constexpr int creditsHeight = 275;

    StaticText *StaticText1 = nullptr; // the title; a click may start the credits
    StaticText *StaticText2 = nullptr; // the version text, covering Edit1
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Button1 = nullptr;    // "Close This Page"
    QLineEdit *Edit1 = nullptr;        // the hidden box for the word
    StaticText *StaticText3 = nullptr; // the credits, parked below the window

    // Set while the credits scroll and the window shrinks.
    bool creditsRunning = false;

    // The licence line in the interface language.
    void showLanguage(const Language &language);

    void FormShow();
    void Button1Click();
    void StaticText1Click();

    // Waits `ms` milliseconds while window events go on being handled, nested
    // to any depth; returns at once for ms <= 0. Virtual so that a test can
    // make the waits shorter.
    virtual void Delay(int ms);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // Escape closes

private:
    void createControls();
    void setTexts();
    void setTabOrderAndStacking();
    void moveToScreenCentre();
};
