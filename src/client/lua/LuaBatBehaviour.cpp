/*
 * Registers the component under the name "LuaBatBehaviour"; its behaviour comes from LuaBehaviour.
 */
#include "client/lua/LuaBatBehaviour.h"

KEEL_REGISTER_COMPONENT(LuaBatBehaviour, "LuaBatBehaviour")
