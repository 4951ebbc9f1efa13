// The class lists (IndClass.dat, Gics.dat), the security details' letter index and the details
// file on any content: a look-up either finds an entry or finds none, and never raises, so no
// list or index can stop a chart.
//
// Input: IndClass.dat, Gics.dat, Sdix1.inx, SecurityDetails.Mru, then the key to look up.
#include "fuzzinput.h"

#include "platform/errors.h"
#include "refdata/classes.h"
#include "refdata/securitydetails.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<QByteArray> parts = fuzzinput::split(data, size, 5);
    const QString industry = fuzzinput::writeScratch(QString(refdata::IndClassFileName), parts[0]);
    const QString gics = fuzzinput::writeScratch(QString(refdata::GicsFileName), parts[1]);
    const QString index =
        fuzzinput::writeScratch(QString(refdata::SecurityDetailsIndexName), parts[2]);
    const QString details =
        fuzzinput::writeScratch(QString(refdata::SecurityDetailsFileName), parts[3]);
    const QString key = fuzzinput::text(parts[4]);

    try {
        // A key the lists do not hold makes the look-ups read to the end.
        for (const QString& k : {key, QStringLiteral("\x01none")}) {
            refdata::FindIndustryClass(industry, k);
            refdata::FindGicsClass(gics, k);
            if (const std::optional<refdata::SecurityDetailsRecord> found =
                    refdata::FindSecurityDetails(index, details, k)) {
                const QStringList fields =
                    refdata::SplitDetailFields(k, found->Details, refdata::AsxDetailFieldCount + 3);
                fuzzinput::require(fields.size() == refdata::AsxDetailFieldCount + 3,
                                   "the detail fields fill their slots");
            }
        }
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.description()));
        fuzzinput::require(false, "a readable list never raises");
    }
    return 0;
}
