#include "frame/globals.h"

namespace frame {

RegistryNames& registryNames()
{
    static RegistryNames names;
    return names;
}

} // namespace frame
