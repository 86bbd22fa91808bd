/*
 * Asks the engine for a registrar for each name in kNativePlugins, in array order, and enables
 * each one it gets.
 */
#include "plugin_registrant.h"

#include <string>

namespace vorlen::runner {

void RegisterNativePlugins(VorlenEngine* engine) {
    for (const auto name : kNativePlugins) {
        VorlenPluginRegistrar* registrar =
            VorlenEngineGetPluginRegistrar(engine, std::string(name).c_str());
        if (registrar) VorlenPluginRegistrarEnable(registrar);
    }
}

}  // namespace vorlen::runner
