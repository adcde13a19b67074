// The plotter queues found on the machine and the open print job.
#pragma once

class PlotterSpooler {
 public:
  PlotterSpooler() = default;
  ~PlotterSpooler() = default;
  PlotterSpooler(const PlotterSpooler&) = delete;
  PlotterSpooler& operator=(const PlotterSpooler&) = delete;
};
