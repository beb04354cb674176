#pragma once

// Every shared library is built with its symbols hidden; what a library
// offers to the others is marked with its own macro, so that its exported
// interface is a deliberate list rather than everything it happens to hold.
#if defined(_WIN32)
#define ZO_DECL_EXPORT __declspec(dllexport)
#define ZO_DECL_IMPORT __declspec(dllimport)
#else
#define ZO_DECL_EXPORT __attribute__((visibility("default")))
#define ZO_DECL_IMPORT __attribute__((visibility("default")))
#endif

// The library of shared values, helpers, the dialog service and the random
// generator.
#ifdef ZO_BUILDING_SHARED
#define ZO_SHARED_EXPORT ZO_DECL_EXPORT
#else
#define ZO_SHARED_EXPORT ZO_DECL_IMPORT
#endif

// The three plug-in contracts.
#ifdef ZO_BUILDING_SENSI
#define ZO_SENSI_EXPORT ZO_DECL_EXPORT
#else
#define ZO_SENSI_EXPORT ZO_DECL_IMPORT
#endif
#ifdef ZO_BUILDING_LEGGI
#define ZO_LEGGI_EXPORT ZO_DECL_EXPORT
#else
#define ZO_LEGGI_EXPORT ZO_DECL_IMPORT
#endif
#ifdef ZO_BUILDING_OGGETTI
#define ZO_OGGETTI_EXPORT ZO_DECL_EXPORT
#else
#define ZO_OGGETTI_EXPORT ZO_DECL_IMPORT
#endif

// The creature unit, the plug-ins' dialog frame and the slider control.
#ifdef ZO_BUILDING_CREATURE
#define ZO_CREATURE_EXPORT ZO_DECL_EXPORT
#else
#define ZO_CREATURE_EXPORT ZO_DECL_IMPORT
#endif
#ifdef ZO_BUILDING_PLUGINFRAME
#define ZO_PLUGINFRAME_EXPORT ZO_DECL_EXPORT
#else
#define ZO_PLUGINFRAME_EXPORT ZO_DECL_IMPORT
#endif
#ifdef ZO_BUILDING_SLIDER
#define ZO_SLIDER_EXPORT ZO_DECL_EXPORT
#else
#define ZO_SLIDER_EXPORT ZO_DECL_IMPORT
#endif
