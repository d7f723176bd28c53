#pragma once
// Open and save file dialogs, called with the program's filter texts ("desc|pat1;pat2|...||").
// Each dialog starts in the folder last used for its kind of file, kept in the program's profile
// across runs (the user's home folder the first time, or when that folder is gone); a save
// dialog proposes a file name.
//
// Tests install a FileDialogScript: it records every dialog (the filter in both forms, the folder
// it starts in, the name it proposes) and answers from its queue; a dialog with no queued answer
// is cancelled and recorded as unexpected. A scripted answer is remembered as the user's is.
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

// folderKey names the kind of file whose folder the dialog remembers ("image", "project" ...);
// empty: the filter names it.
std::optional<QString> open(QWidget* owner, const QString& filter, const QString& folderKey = {});
// Several existing files at once, in the order the dialog gives them; empty when cancelled.
QStringList openMany(QWidget* owner, const QString& filter, const QString& folderKey = {});
// The user is asked before an existing file is replaced. proposedName (without extension; empty:
// none) is offered with the default extension.
std::optional<QString> save(QWidget* owner, const QString& filter, const QString& defaultExt,
                            const QString& proposedName = {}, const QString& folderKey = {});

} // namespace FileDialogService

struct FileDialogCall {
    bool save;
    QString filter;   // as the program gave it
    QString qtFilter; // as the dialog showed it
    QString defaultExt;
    QString startFolder;
    QString proposedName; // with its extension; empty when none
    std::optional<QString> answer; // the first file picked
    bool unexpected;
    bool multiple = false; // a dialog that picks several files
    QStringList answers;   // every file picked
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

    // Called by FileDialogService with the dialog as it would be shown: the files picked.
    QStringList respond(FileDialogCall call);

private:
    std::deque<std::optional<QStringList>> m_answers;
    std::vector<FileDialogCall> m_calls;
};

} // namespace tarvix
