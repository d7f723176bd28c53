#pragma once
// Open and save file dialogs, called with the program's filter texts ("desc|*.a;*.b|desc2|*.c||").
// Tests install a FileDialogScript: it records every dialog (with the filter in both forms) and
// answers from its queue; a dialog with no queued answer is cancelled and recorded as unexpected.
//
//   FileDialogScript files;
//   files.answer(dir.filePath("p.hex"));   // or files.answer(std::nullopt) for Cancel
//   ... run the code under test ...
//   EXPECT_EQ(files.calls()[0].filter, "hex文件|*.hex|bin文件|*.bin||");
#include "platform/ui/ScopedSeam.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace tarvix {

// "desc|pat1;pat2|...||" -> "desc (pat1 pat2);;...". Patterns are kept as written and each gains its
// lower- and upper-case forms, since the files' names may differ in case from the patterns.
QString qtFileFilter(const QString& filter);

// Appends "." + defaultExt to a path whose file name has no extension.
QString withDefaultSuffix(const QString& path, const QString& defaultExt);

namespace FileDialogService {

std::optional<QString> open(QWidget* owner, const QString& filter);
// Several existing files at once, in the order the dialog gives them; empty when cancelled.
QStringList openMany(QWidget* owner, const QString& filter);
// The user is asked before an existing file is replaced.
std::optional<QString> save(QWidget* owner, const QString& filter, const QString& defaultExt);

} // namespace FileDialogService

struct FileDialogCall {
    bool save;
    QString filter;   // as the program gave it
    QString qtFilter; // as the dialog showed it
    QString defaultExt;
    std::optional<QString> answer; // the first file picked
    bool unexpected;
    bool multiple = false;  // a dialog that picks several files
    QStringList answers;    // every file picked
};

class FileDialogScript : public ScopedSeam<FileDialogScript> {
public:
    FileDialogScript() = default;

    // Queues the path the user picks in the next dialog; std::nullopt cancels it. A save dialog
    // adds its default extension to a name without one, as the real dialog does.
    void answer(std::optional<QString> path)
    {
        m_answers.push_back(path ? std::optional(QStringList{*path}) : std::nullopt);
    }
    // Queues the files the user picks in the next dialog that takes several.
    void answerMany(const QStringList& paths) { m_answers.push_back(paths); }
    const std::vector<FileDialogCall>& calls() const { return m_calls; }
    std::vector<FileDialogCall> unexpected() const;

    // Called by FileDialogService.
    std::optional<QString> respond(bool save, const QString& filter, const QString& defaultExt);
    QStringList respondMany(const QString& filter);

private:
    std::deque<std::optional<QStringList>> m_answers;
    std::vector<FileDialogCall> m_calls;
};

} // namespace tarvix
