// The engine layer's script-facing classes, under the namespace table `engine`. The script library's one
// registration function: the client calls it on its binder before its own.
#pragma once

namespace script {

class Binder;

void RegisterEngineBindings(Binder& binder);

}  // namespace script
