#include "frame/globals.h"

namespace frame {

RegistryNames& registryNames()
{
    static RegistryNames names;
    return names;
}

} // namespace frame

#include "frame/folders.h"

namespace frame {

Folders& folders()
{
    static Folders value;
    return value;
}

} // namespace frame
