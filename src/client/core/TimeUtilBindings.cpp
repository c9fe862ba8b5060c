/*
 * Exposes the time functions to scripts and defines how a countdown crosses the Lua boundary. Push
 * builds the table for a result going to a script, and Get reads one coming back.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "client/core/TimeUtil.h"
#include "script/Class.h"

// A countdown reaches scripts as {h=, m=, s=}, in place of the three out parameters. Local to this
// file: nothing else converts one.
namespace script {
// Has to stand before the registration below, which needs this conversion rather than the general
// one.
template <>
struct Stack<TimeUtil::DownTime> {
  static void Push(lua_State* L, const TimeUtil::DownTime& time) {
    lua_createtable(L, 0, 3);
    for (const auto& [name, value] :
         {std::pair{"h", time.h}, std::pair{"m", time.m}, std::pair{"s", time.s}}) {
      lua_pushnumber(L, value);
      // Setting the field pops the value, so the table is on top again for the next pass and is
      // the one value left at the end.
      lua_setfield(L, -2, name);
    }
  }
  static TimeUtil::DownTime Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) detail::ThrowExpected(L, index, "table");
    // A negative index counts from the top and would point elsewhere once a key is pushed, so it
    // is made absolute first: with 4 values on the stack, -1 becomes 4.
    const int table = index > 0 ? index : lua_gettop(L) + index + 1;
    const auto field = [&](const char* name) {
      detail::StackGuard guard(L);
      lua_pushstring(L, name);
      // Raw access bypasses metamethods, so a field counts only when it is stored in the table
      // itself.
      lua_rawget(L, table);
      return Stack<std::uint32_t>::Get(L, -1);
    };
    return {field("h"), field("m"), field("s")};
  }
};
}  // namespace script

void RegisterTimeUtilBindings(script::Binder& binder) {
  using T = TimeUtil;
  binder.AddHotfixType<T::DownTime>();
  binder.AddHotfixType<std::string_view>();
  // The casts each select one GetDownTime overload, as the bare name would be ambiguous.
  script::Class<T>(binder, "TimeUtil")
      .StaticField("sz_yy", &T::sz_yy)
      .StaticField("sz_mm", &T::sz_mm)
      .StaticField("sz_dd", &T::sz_dd)
      .StaticField("sz_dd1", &T::sz_dd1)
      .StaticField("sz_h", &T::sz_h)
      .StaticField("sz_m", &T::sz_m)
      .StaticField("sz_s", &T::sz_s)
      .StaticProperty("time", &T::time)
      .StaticProperty("mstime", &T::mstime)
      .StaticProperty("ftime", &T::ftime)
      .StaticFunction("GetDownTime", static_cast<T::DownTime (*)(std::uint32_t)>(&T::GetDownTime))
      .StaticFunction("GetDownTime",
                      static_cast<std::string (*)(std::int64_t, std::string_view)>(&T::GetDownTime))
      .StaticFunction("IsInTimeByDateTime", &T::IsInTimeByDateTime);
}
