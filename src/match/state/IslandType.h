#pragma once
// Island templates a special layout can ask for: the plain island and the doll and soldier islands.
enum class IslandType : int { Normal = 0, Squid_doll_1, Squid_doll_2, Squid_sol_1, Squid_sol_2, Squid_sol_3 };
