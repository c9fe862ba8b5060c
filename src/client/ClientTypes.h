// Registers every component type of the client, so that scenes and scripts find them by name even when
// nothing in the program names the type in C++.
#pragma once

void RegisterClientTypes();
