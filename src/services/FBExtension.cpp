/*
 * Passes focus changes, inverted into pause changes, to the app-events adapter; a null or
 * different adapter is skipped.
 */
#include "services/FBExtension.h"

#include "services/AnalyticsSdkManager.h"
#include "services/FBAnalyticsManager.h"

namespace QVBaseCore {

void FBExtension::OnApplicationFocus(bool hasFocus) {
    if (auto* fb = dynamic_cast<FBAnalyticsManager*>(AnalyticsSdkManager::instance()._fbAnalytics))
        fb->OnPauseChanged(!hasFocus);
}

}  // namespace QVBaseCore
