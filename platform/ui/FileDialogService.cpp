#include "platform/ui/FileDialogService.h"

#include "platform/AppProfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tarvix {

namespace {

QString patternsWithCaseForms(const QString& patterns)
{
    QStringList out;
    for (const QString& raw : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString p = raw.trimmed();
        if (p.isEmpty())
            continue;
        for (const QString& form : {p, p.toLower(), p.toUpper()}) {
            if (!out.contains(form))
                out << form;
        }
    }
    return out.join(QLatin1Char(' '));
}

constexpr auto FolderSection = "Folders";

QString folderKeyOf(const QString& folderKey, const QString& filter)
{
    if (!folderKey.isEmpty())
        return folderKey;
    return QStringLiteral("filter-")
           + QString::fromLatin1(QCryptographicHash::hash(filter.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

QString startFolderOf(const QString& key)
{
    const QString remembered = AppProfile::readString(QLatin1String(FolderSection), key);
    return !remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : QDir::homePath();
}

// A model or file name as a plain file name: no folder separators.
QString proposedFileName(const QString& name, const QString& defaultExt)
{
    if (name.isEmpty())
        return {};
    QString plain = name;
    plain.replace(QLatin1Char('/'), QLatin1Char('_'));
    plain.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return defaultExt.isEmpty() ? plain : plain + QLatin1Char('.') + defaultExt;
}

// The files picked; none when cancelled.
QStringList runDialog(QWidget* owner, FileDialogCall call)
{
    if (FileDialogScript* script = FileDialogScript::current())
        return script->respond(std::move(call));
    QFileDialog dialog(owner);
    dialog.setAcceptMode(call.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(call.save       ? QFileDialog::AnyFile
                       : call.multiple ? QFileDialog::ExistingFiles
                                       : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!call.qtFilter.isEmpty())
        dialog.setNameFilter(call.qtFilter);
    if (!call.defaultExt.isEmpty())
        dialog.setDefaultSuffix(call.defaultExt);
    dialog.setDirectory(call.startFolder);
    if (!call.proposedName.isEmpty())
        dialog.selectFile(QDir(call.startFolder).filePath(call.proposedName));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QStringList showAndRemember(QWidget* owner, bool save, bool multiple, const QString& filter,
                            const QString& defaultExt, const QString& proposedName, const QString& folderKey)
{
    const QString key = folderKeyOf(folderKey, filter);
    FileDialogCall call{save,  filter, qtFileFilter(filter), defaultExt, startFolderOf(key),
                        proposedFileName(proposedName, defaultExt), std::nullopt, false, multiple, {}};
    const QStringList chosen = runDialog(owner, std::move(call));
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
        AppProfile::writeString(QLatin1String(FolderSection), key, QFileInfo(chosen.first()).absolutePath());
    return chosen;
}

std::optional<QString> firstOf(const QStringList& files)
{
    return files.isEmpty() ? std::nullopt : std::optional(files.first());
}

} // namespace

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Pairs of description and patterns; the empty fields of the closing "||" end the list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& desc = parts[i];
        const QString patterns = patternsWithCaseForms(parts[i + 1]);
        if (desc.isEmpty() && patterns.isEmpty())
            break;
        if (patterns.isEmpty())
            continue;
        entries << QStringLiteral("%1 (%2)").arg(desc, patterns);
    }
    return entries.join(QLatin1String(";;"));
}

QString withDefaultSuffix(const QString& path, const QString& defaultExt)
{
    if (defaultExt.isEmpty() || path.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + defaultExt;
}

std::optional<QString> FileDialogService::open(QWidget* owner, const QString& filter, const QString& folderKey)
{
    return firstOf(showAndRemember(owner, false, false, filter, {}, {}, folderKey));
}

QStringList FileDialogService::openMany(QWidget* owner, const QString& filter, const QString& folderKey)
{
    return showAndRemember(owner, false, true, filter, {}, {}, folderKey);
}

std::optional<QString> FileDialogService::save(QWidget* owner, const QString& filter, const QString& defaultExt,
                                               const QString& proposedName, const QString& folderKey)
{
    return firstOf(showAndRemember(owner, true, false, filter, defaultExt, proposedName, folderKey));
}

std::vector<FileDialogCall> FileDialogScript::unexpected() const
{
    std::vector<FileDialogCall> result;
    for (const FileDialogCall& call : m_calls) {
        if (call.unexpected)
            result.push_back(call);
    }
    return result;
}

QStringList FileDialogScript::respond(FileDialogCall call)
{
    call.answers = takeAnswer(m_answers, call.unexpected).value_or(QStringList{});
    if (!call.multiple && call.answers.size() > 1)
        call.answers = QStringList{call.answers.first()}; // a dialog of one file takes the first
    if (call.save && !call.answers.isEmpty())
        call.answers.first() = withDefaultSuffix(call.answers.first(), call.defaultExt);
    if (!call.answers.isEmpty())
        call.answer = call.answers.first();
    m_calls.push_back(call);
    return call.answers;
}

} // namespace tarvix
