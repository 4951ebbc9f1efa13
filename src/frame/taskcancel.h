// The cancel flag of the job in progress. A job clears it before it starts and tests it after
// each unit of work; the TaskBox's Cancel button sets it, and so do other windows (the print
// dialog) as their cancel answer, so a job never relies on a value it did not clear itself.
#pragma once

namespace frame {

bool& TaskCancel();

} // namespace frame
