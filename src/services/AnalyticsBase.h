#pragma once

#include <string>

#include "services/AnalyticsParams.h"

namespace QVBaseCore {

// Base of the three analytics adapters, each of which puts an event into its service's form.
class AnalyticsBase {
  public:
    virtual ~AnalyticsBase() = default;

    bool isInit() const { return _isInit; }

    // Starts the service. The base does nothing.
    virtual void Init() {}
    // Hands over one event; `info` null means no table at all (an empty table is a table).
    // The base writes the debug line through UtilsLog: "打点事件：{name} --- 打点参数：{table}",
    // or "... 打点参数：无" without a table. Every adapter runs it first.
    virtual void LogEvent(const std::string& EventName, const AnalyticsParams* info);

  protected:
    bool _isInit = false;
};

}  // namespace QVBaseCore
