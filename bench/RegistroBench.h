#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Console output as usual, keeping the median real and CPU times (ms) of
// each benchmark over its repetitions for the ratios printed at the end.
class Registro : public benchmark::ConsoleReporter
{
public:
    explicit Registro(OutputOptions opcoes) : ConsoleReporter(opcoes) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median" && !r.error_occurred) {
                m_medianas[r.run_name.function_name] = r.GetAdjustedRealTime();
                m_cpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
            // A benchmark run once has no median: its only run stands.
            else if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                m_medianas.emplace(r.run_name.function_name, r.GetAdjustedRealTime());
                m_cpu.emplace(r.run_name.function_name, r.GetAdjustedCPUTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Tempo(const std::string& nome) const
    {
        auto it = m_medianas.find(nome);
        return it == m_medianas.end() ? 0.0 : it->second;
    }

    // CPU time of this process: on a busy machine the fairer comparison of
    // two reads of the same rows.
    double TempoCpu(const std::string& nome) const
    {
        auto it = m_cpu.find(nome);
        return it == m_cpu.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_medianas;
    std::map<std::string, double> m_cpu;
};

// How a goal is printed beside its figure.
inline const char* Meta(bool atingida)
{
    return atingida ? "atingida" : "NÃO atingida";
}
