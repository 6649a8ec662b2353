#pragma once
// The columns of the job window's task grid, named alike by the window and its lines model.

namespace timebilling {

struct TaskColumns {
    enum Column {
        TaskTypeColumn,
        TaskColumn,
        NotesColumn,
        DueColumn,
        DoneColumn,
        EmployeeColumn,
        HoursColumn,
        RateColumn,
        ColumnCount
    };
};

} // namespace timebilling
