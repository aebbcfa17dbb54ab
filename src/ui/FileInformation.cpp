/*
 * Turns the facts read from a MIDI file into caption and value pairs, then shows them as a
 * scrolling form. The captions and the wording around the values go through the language, while
 * the file's own texts are passed on unchanged. The rows are built apart from the dialog, which
 * only lays them out in the order given.
 */
#include "ui/FileInformation.h"

#include "platform/FileNames.h"
#include "playback/GeneralMidi.h"
#include "playback/MidiLength.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr char kContext[] = "FileInformation";

QString worded(const Language &language, const char *english)
{
    // The English wording is both the key of the translation and what is shown when there is none.
    return language.text(kContext, QString::fromUtf8(english));
}

QString joined(const QStringList &values)
{
    return values.join(QLatin1Char('\n'));
}

QString temposText(const QList<double> &tempos, const Language &language)
{
    QStringList shown;
    // Six significant digits without trailing zeros: 120.0 reads "120" and 93.75 reads "93.75".
    for (const double tempo : tempos)
        shown << QString::number(tempo, 'g', 6);
    return worded(language, "%1 beats a minute").arg(shown.join(QStringLiteral(", ")));
}

} // namespace

QStringList instrumentLines(const MidiInformation &information, const Language &language)
{
    QStringList lines;
    for (int channel = 0; channel < MidiInformation::kChannels; ++channel) {
        const QList<int> &programs = information.programs[channel];
        // A channel without a program gets no line, so the line's place in the list does not tell
        // the channel; the number in its text does.
        if (programs.isEmpty())
            continue;
        QStringList names;
        for (const int program : programs) {
            const QString english = channel == GeneralMidi::kDrumChannel ? GeneralMidi::drumKitName(program)
                                                                         : GeneralMidi::instrumentName(program);
            names << language.text("Instruments", english);
        }
        // Different programs may come out under one name; it is listed once, where it first
        // appeared.
        names.removeDuplicates();
        // Channels count from 0 in the data and from 1 on screen, so channel 0 gives "1: ...". The
        // names go in last, so a percent sign in them is not taken for a place marker.
        lines << QStringLiteral("%1: %2").arg(channel + 1).arg(names.join(QStringLiteral(", ")));
    }
    return lines;
}

QList<std::pair<QString, QString>> informationRows(const MidiInformation &information, const Language &language)
{
    QList<std::pair<QString, QString>> rows;
    const auto add = [&](const char *caption, const QString &value) {
        // An empty value leaves its row out, which lets the calls below pass optional facts
        // without a check of their own.
        if (!value.isEmpty())
            rows.append({worded(language, caption), value});
    };
    add("Title", information.sequenceName);
    add("Copyright", joined(information.copyrights));
    add("Format", QString::number(information.format));
    add("Tracks", QString::number(information.tracks));
    // A positive tick count selects the first wording, as 480 gives "480 ticks a quarter note";
    // otherwise the frame values are used, as 25 and 40 give "25 frames a second, 40 ticks a
    // frame".
    add("Division", information.ticksPerQuarter > 0
                        ? worded(language, "%1 ticks a quarter note").arg(information.ticksPerQuarter)
                        : worded(language, "%1 frames a second, %2 ticks a frame")
                              .arg(information.framesPerSecond)
                              .arg(information.ticksPerFrame));
    add("Length", MidiLength::lengthText(information.lengthMs));
    // Checked here because the wording around an empty list would make the value non-empty and the
    // row would appear.
    if (!information.tempos.isEmpty())
        add("Tempo", temposText(information.tempos, language));
    add("Time signature", information.timeSignatures.join(QStringLiteral(", ")));
    QStringList keys;
    for (const MidiInformation::Key &key : information.keySignatures)
        keys << (key.minor ? worded(language, "%1 minor") : worded(language, "%1 major")).arg(key.tonic);
    add("Key signature", keys.join(QStringLiteral(", ")));
    add("Reset", information.reset);
    add("Lyrics", information.hasLyrics ? worded(language, "yes") : worded(language, "none"));
    add("Track names", joined(information.trackNames));
    add("Markers", joined(information.markers));
    add("Texts", joined(information.texts));
    const QStringList instruments = instrumentLines(information, language);
    add("Instruments", instruments.isEmpty() ? worded(language, "none given") : joined(instruments));
    return rows;
}

FileInformationDialog::FileInformationDialog(const QString &path, const MidiInformation &information,
                                             const Language &language, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FileInformation"));
    setWindowTitle(worded(language, "Information: %1").arg(readableFileName(QFileInfo(path).fileName())));
    auto *rows = new QWidget;
    auto *form = new QFormLayout(rows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    int row = 0;
    for (const auto &[caption, value] : informationRows(information, language)) {
        auto *shown = new QLabel(value);
        // The values are named InformationValue0, InformationValue1 and on in row order, so a row
        // left out shifts the numbers after it.
        shown->setObjectName(QStringLiteral("InformationValue%1").arg(row++));
        shown->setTextFormat(Qt::PlainText); // a file's own texts are never markup
        shown->setWordWrap(true);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        auto *label = new QLabel(caption);
        label->setBuddy(shown);
        form->addRow(label, shown);
    }
    auto *scroll = new QScrollArea;
    scroll->setWidget(rows);
    // The form follows the width of the scroll area, so long values wrap to the dialog's size.
    scroll->setWidgetResizable(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so pressing it arrives as this signal.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    resize(460, 420);
}
