// Registration of the file layers and codecs: its script bindings.
#pragma once

namespace script {
class Binder;
}

void RegisterFilesBindings(script::Binder& binder);
