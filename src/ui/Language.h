#pragma once

#include <QList>
#include <QString>

// A language the window is shown in. The window is designed in English: its
// texts are written in English where they are used, and every other language
// is a translation file, translations/velquint_<code>.ts, built into the
// program. A text is found by its context (the object name of the control
// that shows it, or the part of the window that says it) and its English
// wording.
class Language
{
public:
    static Language english();
    static Language chinese(); // the settings file's other language
    // The language the settings choose.
    static Language fromSettings(bool languageCHS) { return languageCHS ? chinese() : english(); }

    // The languages the program has a translation for, beside English.
    static QList<Language> translations();
    // Whether any of them words `english`, the text of `context`: a caption
    // that switches with the language.
    static bool anyTranslates(const QString &context, const QString &english);

    QString code() const { return m_code; }
    bool isEnglish() const { return m_code == english().m_code; }

    // `english`, the text of `context`, in this language; `english` itself
    // where the translation has none. `use` tells apart two texts of one
    // context that read alike in English (the Convert button before and after
    // a conversion).
    QString text(const char *context, const QString &english, const char *use = nullptr) const;
    QString text(const QString &context, const QString &english, const char *use = nullptr) const;

    // Qt's own texts (the buttons of a message box: "Yes", "No", "OK") are
    // shown in this language from now on, where Qt has a translation.
    void showQtTextsInIt() const;

    bool operator==(const Language &other) const { return m_code == other.m_code; }

private:
    explicit Language(QString code)
        : m_code(std::move(code))
    {
    }
    QString m_code;
};
