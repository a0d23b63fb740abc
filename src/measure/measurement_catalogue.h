#pragma once
// The process-wide measurement catalogue, complete on first use: every kind's template is
// registered (and its persistent stream class with it).

#include "measure/measurement.h"
#include "measure/measurement_template_manager.h"

using TMeasurementCatalogue = KMeasurementTemplateManagerT<TMeasurement>;

/// The catalogue; built on the first call.
const TMeasurementCatalogue& MeasurementCatalogue();

/// Registers the stream classes of every measurement kind (done by MeasurementCatalogue too).
void RegisterMeasurementStreamClasses();
