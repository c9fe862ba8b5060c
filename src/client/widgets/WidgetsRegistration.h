// Registration of the list views and interaction widgets: their script bindings and component types.
#pragma once

namespace script {
class Binder;
}

void RegisterWidgetsBindings(script::Binder& binder);
void RegisterWidgetsTypes();
