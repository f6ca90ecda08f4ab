#pragma once
// The application's XML auto-import thread: it reads the automatic-import
// flag and the import folder from the application's settings at every scan
// and hands each file to the application's CCoronisXMLExchange. The
// application starts it at the end of start-up and stops it at exit.

#include "Core/DataExchange/XmlAutoImportThread.h"

#include <memory>

class ApplicationState;

std::unique_ptr<XmlAutoImportThread> MakeXmlAutoImportThread(ApplicationState& application,
                                                             XmlAutoImportPeriods periods = {});
