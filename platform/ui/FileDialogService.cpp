#include "platform/ui/FileDialogService.h"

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

std::optional<QString> runDialog(QWidget* owner, bool save, const QString& filter, const QString& defaultExt)
{
    if (FileDialogScript* script = FileDialogScript::current())
        return script->respond(save, filter, defaultExt);
    QFileDialog dialog(owner);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QString nameFilter = qtFileFilter(filter);
    if (!nameFilter.isEmpty())
        dialog.setNameFilter(nameFilter);
    if (!defaultExt.isEmpty())
        dialog.setDefaultSuffix(defaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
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

std::optional<QString> FileDialogService::open(QWidget* owner, const QString& filter)
{
    return runDialog(owner, false, filter, {});
}

std::optional<QString> FileDialogService::save(QWidget* owner, const QString& filter, const QString& defaultExt)
{
    return runDialog(owner, true, filter, defaultExt);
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

std::optional<QString> FileDialogScript::respond(bool save, const QString& filter, const QString& defaultExt)
{
    FileDialogCall call{save, filter, qtFileFilter(filter), defaultExt, std::nullopt, true};
    call.answer = takeAnswer(m_answers, call.unexpected);
    if (save && call.answer)
        call.answer = withDefaultSuffix(*call.answer, defaultExt);
    m_calls.push_back(call);
    return call.answer;
}

} // namespace tarvix
