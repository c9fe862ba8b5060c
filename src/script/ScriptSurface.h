// The whole script surface as text: every bound class with its base, each member (methods, functions,
// properties, fields, constructors, enums) and every registered hot-fix slot, one line each, sorted,
// so that a listing kept in the repository shows a renamed or removed member as a one-line change.
#pragma once

#include <string>
#include <vector>

namespace script {

class Binder;
class HotfixRegistry;

// Classes (bound classes and classes with hot-fix slots) in name order, each as its "class" line followed
// by its member and slot lines in order. Lines of the forms
//   class engine.Node : engine.Object
//   engine.Node.SetActive : method
//   GameConst.UseLog : static property, read-write
//   LanguageUtil.LANGUAGE_TYPE : enum cn=1 en=2 ...
//   LanguageUtil.__Hotfix0_Get : hot-fix slot
// with " x<n>" after a function name that has n overloads.
std::vector<std::string> ScriptSurface(const Binder& binder, const HotfixRegistry& hotfixes);

}  // namespace script
