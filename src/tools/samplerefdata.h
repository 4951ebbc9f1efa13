// Sample reference data of invented securities: the GICS list of the program folder and the
// security details the download program leaves in its input folder, for the company details
// and security information windows.
#pragma once

#include <QString>

namespace tools {

// Gics.dat in `programFolder`.
void writeSampleGicsList(const QString& programFolder);
// SecurityDetails.Asx.Stk and SecurityProperties.Lsx.Stk in `downloadInFolder`.
void writeSampleSecurityDetails(const QString& downloadInFolder);
// Imports the sample details into `downloadSystemFolder` as the daily update would, and puts
// the downloads back so that the next update has them to import again.
void importSampleSecurityDetails(const QString& downloadInFolder,
                                 const QString& downloadSystemFolder);

} // namespace tools
