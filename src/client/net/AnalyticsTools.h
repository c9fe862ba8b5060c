// The analytics front. For now only its switch, which the game configuration sets at start-up and the
// scripts may change; the tracking calls test it.
#pragma once

#include "client/core/Single.h"

class AnalyticsTools : public Single<AnalyticsTools> {
 public:
  inline static bool CanUse = true;
};
