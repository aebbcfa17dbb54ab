/*
 * Looks texts up in translations built into the program as resources, falling back to the English
 * text that serves as the key. Translators are loaded on demand and kept by language code. Qt's
 * own texts are handled apart, through a translator installed in the application.
 */
#include "ui/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

// The program's own translation of a language, loaded once, on first use;
// none for English, which needs none, or for a language the program lacks.
QTranslator *programTranslation(const QString &code)
{
    static QHash<QString, std::shared_ptr<QTranslator>> loaded;
    const auto found = loaded.constFind(code);
    if (found != loaded.constEnd())
        return found->get();
    auto translator = std::make_shared<QTranslator>();
    if (!translator->load(QStringLiteral(":/translations/velquint_%1.qm").arg(code)))
        translator.reset();
    // A failed load is stored as null too, so a language without a translation is not tried again
    // at each lookup.
    loaded.insert(code, translator);
    return translator.get();
}

} // namespace

Language Language::english()
{
    return Language(QStringLiteral("en"));
}

Language Language::chinese()
{
    return Language(QStringLiteral("zh_CN"));
}

QList<Language> Language::translations()
{
    static const QList<Language> found = [] {
        QList<Language> languages;
        const QString prefix = QStringLiteral("velquint_");
        // "velquint_zh_CN.qm" loses its 9-character prefix and the 3 characters of ".qm", leaving
        // the code "zh_CN".
        for (const QString &file : QDir(QStringLiteral(":/translations")).entryList({prefix + QStringLiteral("*.qm")}))
            languages << Language(file.mid(prefix.size()).chopped(3));
        return languages;
    }();
    return found;
}

bool Language::anyTranslates(const QString &context, const QString &english)
{
    const QList<Language> languages = translations();
    // A translation that reads the same as the English does not count.
    return std::any_of(languages.begin(), languages.end(),
                       [&](const Language &language) { return language.text(context, english) != english; });
}

QString Language::text(const char *context, const QString &english, const char *use) const
{
    if (isEnglish())
        return english;
    const QTranslator *translation = programTranslation(m_code);
    if (!translation)
        return english;
    // An empty result means that no entry was found.
    const QString translated = translation->translate(context, english.toUtf8().constData(), use);
    return translated.isEmpty() ? english : translated;
}

QString Language::text(const QString &context, const QString &english, const char *use) const
{
    return text(context.toUtf8().constData(), english, use);
}

void Language::showQtTextsInIt() const
{
    // One translator of Qt's at a time: the one of the language shown.
    static std::unique_ptr<QTranslator> qtTexts;
    // Done for English as well, so that Qt's texts return to their built-in wording.
    if (qtTexts) {
        QCoreApplication::removeTranslator(qtTexts.get());
        qtTexts.reset();
    }
    if (isEnglish())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_") + m_code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Installing does not pass ownership, so the static pointer keeps the translator alive
        // while Qt uses it.
        QCoreApplication::installTranslator(translator.get());
        qtTexts = std::move(translator);
    }
}
