// The automatic display's interval: the answer proposed from [Charts] Auto, and the seconds
// taken from what the user typed.
#pragma once

#include <QString>

namespace chartwin {

// The stored interval as the input box proposes it: "2.5" when the key is missing or its value
// lies below 1 or above 20, else the stored text.
QString autoIntervalProposal(const QString& stored);

// Whole seconds from the typed answer, halves to even; text that is not a number gives 0, and
// a value below 0 or above 60 gives 30.
qint32 autoIntervalSeconds(const QString& answer);

} // namespace chartwin
