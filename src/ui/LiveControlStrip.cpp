/*
 * Shows where the piece stands and what tempo, key and volume it plays at, from figures the caller
 * hands in. A seek asked for on the bar is passed on as the strip's own signal; nothing here
 * changes playback. The language comes with each call and is not kept, so after a switch the texts
 * keep their old wording until they are shown again.
 */
#include "ui/LiveControlStrip.h"

#include "playback/LiveCommands.h"
#include "ui/Language.h"
#include "ui/PositionBar.h"
#include "ui/Widgets.h"

#include <QLabel>

namespace {

// 2 gives "+2", while 0 stays "0" and -3 keeps the minus sign that QString::number writes.
QString signedNumber(int value)
{
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

} // namespace

QLabel *smallLabel(QWidget *parent, const char *name, const QRect &area)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(area);
    label->setTextFormat(Qt::PlainText); // lyrics may hold anything, "<i>" included
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->hide();
    return label;
}

LiveControlStrip::LiveControlStrip(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LiveControlStrip"));
    // Placed in the window at (16, 118) as designed, 472 by 15.
    PositionSlider = place(new PositionBar(this), "PositionSlider", 0, 2, 262, 12);
    PositionSlider->setEnabled(false);
    TempoKeyVolumeText = smallLabel(this, "TempoKeyVolumeText", QRect(266, 0, 206, 15));
    TempoKeyVolumeText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(PositionSlider, &PositionBar::seekRequested, this, &LiveControlStrip::seekRequested);
}

void LiveControlStrip::setLive(bool live)
{
    PositionSlider->setEnabled(live);
}

void LiveControlStrip::showPosition(int seconds, int lengthSeconds, const Language &language)
{
    // The bar goes first, since the spoken text is read back from it. While the user holds the bar
    // it ignores these figures, and the description then stays with what the bar shows.
    PositionSlider->showPosition(seconds, lengthSeconds);
    showSpokenPosition(language);
}

void LiveControlStrip::showSpokenPosition(const Language &language)
{
    // A screen reader says the bar's place in minutes and seconds, not as a
    // bare number.
    const auto minutesAndSeconds = [&](int seconds) {
        // 125 seconds become "2 min 5 s" in English.
        return language.text("Accessible", QStringLiteral("%1 min %2 s")).arg(seconds / 60).arg(seconds % 60);
    };
    // Both texts go into one arg() call, so a percent sign in the first is not taken for a
    // placeholder.
    PositionSlider->setAccessibleDescription(
        language.text("Accessible", QStringLiteral("%1 of %2"))
            .arg(minutesAndSeconds(PositionSlider->value()), minutesAndSeconds(PositionSlider->maximum())));
}

void LiveControlStrip::showAdjustments(const LiveAdjustments &now, bool live, const Language &language)
{
    TempoKeyVolumeText->setText(language.text("TempoKeyVolumeText", QStringLiteral("Tempo %1%  Key %2  Vol %3%"))
                                    .arg(now.tempoPercent())
                                    .arg(signedNumber(now.keySemitones))
                                    .arg(now.volumePercent()));
    TempoKeyVolumeText->setVisible(live || !now.isNormal());
}
