// The command handlers of the HP-GL reader. Each takes no argument, reads
// its own parameters from the input (parameters.h) and returns its status.
#pragma once

#include "kvrfilter.h"

namespace kvr::hpgl {

// setup_commands.cpp: plotter setup, scaling and pen attributes
FilterStatus CommandIN();
FilterStatus CommandDF();
FilterStatus CommandIP();
FilterStatus CommandSC();
FilterStatus CommandSP();
FilterStatus CommandPW();
FilterStatus CommandWU();
FilterStatus CommandLT();
FilterStatus CommandFT();

// pen_motion.cpp: pen motion, polygon mode and polygon fills
FilterStatus CommandPA();
FilterStatus CommandPR();
FilterStatus CommandPU();
FilterStatus CommandPD();
FilterStatus CommandPM();
FilterStatus CommandFP();
FilterStatus CommandEP();

// shape_commands.cpp: rectangles, circles, arcs and wedges
FilterStatus CommandRA();  // RA and RP, told apart by the row's flag
FilterStatus CommandEA();
FilterStatus CommandRR();
FilterStatus CommandER();
FilterStatus CommandCI();
FilterStatus CommandAA();
FilterStatus CommandAR();
FilterStatus CommandEW();
FilterStatus CommandWG();

// label_commands.cpp: labels and character settings
FilterStatus CommandLB();
FilterStatus CommandDT();
FilterStatus CommandDI();
FilterStatus CommandSI();
FilterStatus CommandSR();
FilterStatus CommandSL();
FilterStatus CommandLO();
FilterStatus CommandCP();

// parameters.cpp: the commands that only consume their parameters
FilterStatus SkipHpglParameters();
FilterStatus SkipHpglText();     // BL, WD: a text up to the label terminator
FilterStatus SkipToSemicolon();  // SM
FilterStatus IgnoreCommand();    // PG: no parameters

}  // namespace kvr::hpgl
