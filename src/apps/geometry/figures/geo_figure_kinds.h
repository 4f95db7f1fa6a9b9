// Every figure class this library builds.
#pragma once

#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
