#include "services/AnalyticsBase.h"

#include <fmt/format.h>

#include "core/UtilsLog.h"

namespace QVBaseCore {

void AnalyticsBase::LogEvent(const std::string& EventName, const AnalyticsParams* info) {
    if (!UtilsLog::isDebug) return;  // the line is only built when someone reads it
    if (info)
        UtilsLog::Log(fmt::format("打点事件：{0} --- 打点参数：{1}", EventName, ToText(*info)));
    else
        UtilsLog::Log("打点事件：" + EventName + " --- 打点参数：无");
}

}  // namespace QVBaseCore
