#pragma once

// The collections and interfaces that cross between the program, the creature
// unit and the plug-ins.
#include "zo/Arrays.h"
#include "zo/Collection.h"
#include "zo/Picture.h"
#include "zo/Variant.h"

class _NomClass;
class _EstensioneOggetti;
class _EstensioneSensi;
class _EstensioneLeggi;

using NomletCollection = Collection<_NomClass>;
using SensiCollection = Collection<_EstensioneSensi>;
using OggettiCollection = Collection<_EstensioneOggetti>;
using LeggiCollection = Collection<_EstensioneLeggi>;
