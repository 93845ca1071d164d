#pragma once
// Where the report gets its design sheets ("Top Longitudinal Steel", "Bot Longitudinal
// Steel", "Punching Shear", "Beam Shear": sections 9 to 12). The report builder calls the
// installed implementation once per report, after the result sections, with the solved
// engine of the run (the factored analyses only). The design module installs its own at
// start-up; the default only deletes the sheets of the design sections whose bits of
// "vReportWhat" are clear, so that the report keeps the selected sheets.
#include <memory>

namespace fundara {

class Book;
class feEngine;

class DesignSections {
public:
    virtual ~DesignSections() = default;
    // Builds sections 9 to 12 of report from engine (deleting the sheets of those not
    // selected). A failure throws and ends the report build.
    virtual void BuildDesignSections(Book& report, std::shared_ptr<const feEngine> engine) = 0;
    // Drops what it keeps of the last report's engine for a redesign.
    virtual void ForgetResults() {}
};

// Deletes the sheets of the design sections whose bits are clear; writes nothing else.
class DeleteUnselectedDesignSheets : public DesignSections {
public:
    void BuildDesignSections(Book& report, std::shared_ptr<const feEngine> engine) override;
};

// The installed implementation. Takes ownership; null restores the default.
DesignSections& designSections();
void setDesignSections(std::unique_ptr<DesignSections> sections);

}  // namespace fundara
