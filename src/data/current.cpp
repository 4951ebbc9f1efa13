/*
 * Holds the one shared CurrentRecords, created on first use.
 */
#include "data/current.h"

namespace data {

CurrentRecords& current()
{
    static CurrentRecords state;
    return state;
}

} // namespace data
