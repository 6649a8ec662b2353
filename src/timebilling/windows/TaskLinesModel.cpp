/*
 * Describes each cell of the job window's task grid as functions that show a TaskGridLine field,
 * hand it to an editor and store it, and gives them with the blank-line test to the shared lines
 * model. setTasks and setTask turn stored tasks into lines of locale-formatted text; key edits
 * such as setDone, stepDueDate and clearLookup go through setData with ValueRole, so the column's
 * set function stores them as typing would. taskOf reads a line's text back into a task, answering
 * the first cell that does not read.
 */
#include "TaskLinesModel.h"

#include "AmountText.h"
#include "DateFromText.h"
#include "DisplayFormats.h"
#include "NumberText.h"
#include "dmLookUps.h"

#include <QTextDocumentFragment>

namespace timebilling {

namespace {

using Line = TaskGridLine;
using Column = ui::LineColumn<Line>;

// Rich notes are reduced to their plain text; text that does not look like markup is kept as it
// is.
QString plainNotes(const QString& notes)
{
    return Qt::mightBeRichText(notes) ? QTextDocumentFragment::fromHtml(notes).toPlainText()
                                      : notes;
}

// An invalid or null value, as a cleared lookup gives, is no key.
std::optional<int> idOf(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? std::optional<int>(value.toInt()) : std::nullopt;
}

Column textColumn(const QString& caption, int width, QString Line::*text)
{
    Column column;
    column.caption = caption;
    column.designWidth = width;
    column.display = [text](const Line& line) {
        return QVariant(line.*text);
    };
    column.edit = column.display;
    // Stores any text as typed and never refuses it; reading it as a date or number waits for
    // taskOf.
    column.set = [text](Line& line, const std::optional<Line>&,
                        const QVariant& value) -> std::optional<QString> {
        line.*text = value.toString();
        return std::nullopt;
    };
    return column;
}

Column numberColumn(const QString& caption, int width, QString Line::*text)
{
    Column column = textColumn(caption, width, text);
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

// A drop-down of a lookup table's names; the line keeps the key and the name.
Column lookupColumn(const QString& caption, int width, ui::LookupTable table, dmLookUps& lookups,
                    std::optional<int> Line::*id, QString Line::*name)
{
    Column column;
    column.caption = caption;
    column.designWidth = width;
    column.cell = ui::LineCell::Lookup;
    column.lookup = table;
    column.display = [name](const Line& line) {
        return QVariant(line.*name);
    };
    // The editor gets the key, not the name, and no value when the line has none.
    column.edit = [id](const Line& line) {
        return line.*id ? QVariant(qint64{*(line.*id)}) : QVariant();
    };
    dmLookUps* rows = &lookups;
    column.set = [rows, table, id, name](Line& line, const std::optional<Line>&,
                                         const QVariant& value) -> std::optional<QString> {
        // The name is looked up again from the key; a key not in the table leaves the name empty
        // but keeps the key, and no key clears both.
        line.*id = idOf(value);
        const ui::LookupRow* row = line.*id ? rows->rows(table).byId(*(line.*id)) : nullptr;
        line.*name = row ? row->name : QString();
        return std::nullopt;
    };
    return column;
}

std::vector<Column> columns(dmLookUps& lookups, const QLocale& locale)
{
    Column notes;
    notes.caption = QStringLiteral("Notes");
    notes.designWidth = 90;
    // The grid shows only the first line of the plain notes, so notes of two lines 'Call' and
    // 'back' show as 'Call'; the editor gets the full rich text.
    notes.display = [](const Line& line) {
        return QVariant(plainNotes(line.notes).section(u'\n', 0, 0));
    };
    notes.edit = [](const Line& line) {
        return QVariant(line.notes);
    };
    notes.set = [](Line& line, const std::optional<Line>&,
                   const QVariant& value) -> std::optional<QString> {
        line.notes = value.toString();
        return std::nullopt;
    };

    // Typed as text, or a date set from the calendar or the keys.
    Column due = textColumn(QStringLiteral("Due"), 70, &Line::dueText);
    due.set = [locale](Line& line, const std::optional<Line>&,
                       const QVariant& value) -> std::optional<QString> {
        // A date, from the calendar or stepDueDate, sets both the date and its formatted text;
        // typed text changes only dueText, leaving dueDate as it was until taskOf reads the text.
        if (value.metaType() == QMetaType::fromType<QDate>()) {
            line.dueDate = value.toDate();
            line.dueText = core::formatFieldDate(line.dueDate, locale);
        } else {
            line.dueText = value.toString();
        }
        return std::nullopt;
    };

    Column done;
    done.caption = QStringLiteral("Done");
    done.designWidth = 45;
    done.display = [](const Line& line) {
        return line.done ? QVariant(QStringLiteral("Done")) : QVariant(QString());
    };
    done.edit = [](const Line& line) {
        return QVariant(line.done);
    };
    done.set = [](Line& line, const std::optional<Line>&,
                  const QVariant& value) -> std::optional<QString> {
        line.done = value.toBool();
        return std::nullopt;
    };

    return {
        lookupColumn(QStringLiteral("Task Type"), 110, ui::LookupTable::TaskType, lookups,
                     &Line::taskTypeID, &Line::taskTypeName),
        textColumn(QStringLiteral("Task"), 170, &Line::taskName),
        notes,
        due,
        done,
        lookupColumn(QStringLiteral("Employee"), 100, ui::LookupTable::Employee, lookups,
                     &Line::employeeID, &Line::employeeName),
        numberColumn(QStringLiteral("Est. Hours"), 75, &Line::hoursText),
        numberColumn(QStringLiteral("Rate Override"), 95, &Line::rateText),
    };
}

// An appended line that shows nothing is no task.
bool isBlankLine(const Line& line)
{
    // A stored line is never blank; notes count as empty when their plain text is.
    return !line.saved && !line.taskTypeID && !line.employeeID && !line.done &&
           line.taskTypeName.isEmpty() && line.taskName.isEmpty() &&
           plainNotes(line.notes).isEmpty() && line.dueText.isEmpty() &&
           line.employeeName.isEmpty() && line.hoursText.isEmpty() && line.rateText.isEmpty();
}

Line lineOf(const TaskLine& stored, const QLocale& locale)
{
    const TaskRow& task = stored.task;
    Line line;
    // The stored task is kept whole so taskOf can start from it and keep the fields the grid has
    // no cell for.
    line.saved = task;
    line.taskTypeID = task.taskTypeID;
    line.taskTypeName = stored.taskTypeName;
    line.taskName = task.taskName;
    line.notes = task.notes;
    line.dueText = core::formatFieldDate(task.dueDate, locale);
    line.dueDate = task.dueDate;
    line.done = task.completed;
    line.employeeID = task.employeeID;
    line.employeeName = stored.employeeName;
    // No estimate or rate override leaves its cell empty.
    line.hoursText =
        task.estimatedHours ? core::formatHours(*task.estimatedHours, locale) : QString();
    line.rateText = task.rateOverride ? task.rateOverride->toDisplayText(locale) : QString();
    return line;
}

} // namespace

// The columns are built from the locale argument before m_locale is set; the due column's set
// function holds its own copy of it.
TaskLinesModel::TaskLinesModel(dmLookUps& lookups, const QLocale& locale, ui::Messages& messages,
                               QWidget* messageParent, QObject* parent)
    : ui::LinesModel<TaskGridLine>(columns(lookups, locale), isBlankLine, messages, messageParent,
                                   parent)
    , m_locale(locale)
{}

void TaskLinesModel::setTasks(const std::vector<TaskLine>& tasks)
{
    std::vector<Line> lines;
    lines.reserve(tasks.size());
    for (const TaskLine& task : tasks)
        lines.push_back(lineOf(task, m_locale));
    setLines(lines);
}

void TaskLinesModel::setTask(int row, const TaskLine& task)
{
    setLine(row, lineOf(task, m_locale));
}

void TaskLinesModel::setSaved(int row, const TaskRow& saved)
{
    Line line = lineAt(row);
    line.saved = saved;
    setLine(row, line);
}

void TaskLinesModel::setDone(int row, bool done)
{
    setData(index(row, DoneColumn), done, ValueRole);
}

void TaskLinesModel::stepDueDate(int row, int days)
{
    const Line& line = lineAt(row);
    QDate date = line.dueDate;
    // With no valid date or an empty due cell the step starts from today: an empty cell stepped by
    // +1 becomes tomorrow. Text typed but not yet read is not used; the step starts from dueDate.
    if (!date.isValid() || line.dueText.isEmpty())
        date = m_today();
    setData(index(row, DueColumn), date.addDays(days), ValueRole);
}

void TaskLinesModel::clearLookup(int row, int column)
{
    // An invalid value reaches the lookup column's set function, clearing both the key and the
    // name.
    setData(index(row, column), QVariant(), ValueRole);
}

bool TaskLinesModel::isBlank(int row) const
{
    return isBlankLine(lineAt(row));
}

bool TaskLinesModel::lacksTypeAndName(int row) const
{
    const Line& line = lineAt(row);
    return line.taskTypeName.isEmpty() && line.taskName.isEmpty();
}

std::optional<core::Problem> TaskLinesModel::taskOf(int row, int jobID, TaskRow& task) const
{
    const Line& line = lineAt(row);
    // Starting from the stored task keeps its fields the grid has no cell for; a new line starts
    // from an empty task.
    task = line.saved.value_or(TaskRow{});
    task.jobID = jobID;
    task.taskTypeID = line.taskTypeID;
    task.taskName = line.taskName.trimmed();
    task.notes = line.notes;
    const QString due = line.dueText.trimmed();
    if (due.isEmpty()) {
        task.dueDate = QDate();
    } else if (due == core::formatFieldDate(line.dueDate, m_locale)) {
        task.dueDate = line.dueDate;
    } else {
        const std::optional<QDate> date = core::DateFromText(due, m_locale);
        // Cells are read in the order due date, hours, rate, and the first one that does not read
        // is returned with its field's name; `task` is then only partly filled.
        if (!date)
            return core::Problem{core::dateNotValidMessage(due), QStringLiteral("DueDate")};
        task.dueDate = *date;
    }
    task.completed = line.done;
    task.employeeID = line.employeeID;
    const core::TypedValue<double> hours =
        core::numberFromText(line.hoursText.trimmed(), QStringLiteral("Est. Hours"), m_locale);
    if (hours.refusal)
        return core::Problem{*hours.refusal, QStringLiteral("EstimatedHours")};
    task.estimatedHours = hours.value;
    const ui::TypedAmount rate =
        ui::amountFromText(line.rateText.trimmed(), QStringLiteral("Rate Override"), m_locale);
    if (rate.refusal)
        return core::Problem{*rate.refusal, QStringLiteral("RateOverride")};
    task.rateOverride = rate.amount;
    return std::nullopt;
}

Qt::ItemFlags TaskLinesModel::flags(const QModelIndex& index) const
{
    // Clearing the editable flag keeps the grid's edit triggers from opening an in-place editor on
    // the Notes and Done cells.
    Qt::ItemFlags flags = ui::LinesModel<TaskGridLine>::flags(index);
    // The notes have their editor, Done its keys and double click.
    if (index.column() == NotesColumn || index.column() == DoneColumn)
        flags &= ~Qt::ItemIsEditable;
    return flags;
}

} // namespace timebilling
