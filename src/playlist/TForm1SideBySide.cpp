// Convert this List with several renderers side by side: entries start in
// the list's order as renderers end, the selection shows the entry started
// last, and the batch ends when the last renderer has ended. Stop (and
// anything else that ends every renderer) ends them all; each conversion then
// removes its temporary file as one alone does.
#include "app/TForm1.h"

#include "playback/Conversion.h"
#include "playback/ProgressBoard.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {
constexpr int kProbeIntervalMs = 100;
} // namespace

void TForm1::convertListSideBySide()
{
    const ConvertFormat format = conversionSettings.format;
    const QString converting = languageCHS ? QStringLiteral("转换中...") : QStringLiteral("Converting...");
    for (QPushButton *button : {Button3, Button7}) {
        button->setEnabled(false);
        button->setText(converting);
    }
    MenuItem12->setEnabled(false);

    std::vector<std::unique_ptr<Conversion>> running;
    int next = selectedEntry();
    while (true) {
        while (next >= 0 && int(running.size()) < conversionSettings.atOnce && stopRequested == 0) {
            selectEntry(next);
            auto conversion = std::make_unique<Conversion>(m_options.programDir.path(), ListBox2->item(next)->text(),
                                                           convertFormatInfo(format).output);
            if (conversion->start()) {
                conversionProgress().track(*conversion, format, {next + 1, int(ListBox2->count())});
                running.push_back(std::move(conversion));
            } else {
                const ConversionResult result = conversion->finish();
                Memo1->appendPlainText(conversionFailureLine(conversion->midiPath(), result));
                if (result.rendererFailedToStart)
                    stopRequested = 1; // as one at a time: the batch ends
            }
            // A click in the list meanwhile moves the batch on from there.
            next = selectedEntry() + 1;
            if (next >= ListBox2->count() || next >= ListBox1->count())
                next = -1;
        }
        if (running.empty())
            break;
        setConversionRunning(true);
        delay(kProbeIntervalMs);
        for (auto it = running.begin(); it != running.end();) {
            if ((*it)->renderer().process().state() != QProcess::NotRunning) {
                ++it;
                continue;
            }
            const ConversionResult result = (*it)->finish();
            conversionProgress().untrack(**it, result.written);
            if (!result.written)
                Memo1->appendPlainText(conversionFailureLine((*it)->midiPath(), result));
            it = running.erase(it);
        }
    }
    setConversionRunning(false);

    const ConvertFormatInfo &info = convertFormatInfo(format);
    Button3->setText(languageCHS ? info.chineseMenu : info.english);
    Button7->setText(languageCHS ? QStringLiteral("批量格式转换") : QStringLiteral("Convert this List"));
    for (QPushButton *button : {Button3, Button7})
        button->setEnabled(true);
    MenuItem12->setEnabled(true);
}
