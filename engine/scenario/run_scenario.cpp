#include <iostream>

#include "engine/engine.hpp"
#include "engine/register_engine_types.hpp"
#include "engine/scenario/scenario_options.hpp"
#include "engine/scenario/scenario_parser.hpp"
#include "engine/scenario/scenario_runner.hpp"
#include "engine/storage/data_directory.hpp"

namespace fc {

int RunScenario(const std::string& file, const ScenarioOptions& options) {
  std::ostream& out = options.out ? *options.out : std::cout;
  std::ostream& err = options.err ? *options.err : std::cerr;

  // A script that cannot be read runs nothing: half a test is worse than none.
  ScenarioParser::Result parsed = ScenarioParser::ParseFile(file);
  if (!parsed.ok()) {
    for (const ScenarioParser::Error& e : parsed.errors) err << ScenarioParser::FormatError(file, e) << "\n";
    return 2;
  }

  DataDirectoryResult data =
      options.dataDir.empty() ? DataDirectory::CreateTemporary() : DataDirectory::Resolve(options.dataDir);
  if (!data.ok()) {
    err << "scenario: " << data.error << "\n";
    return 2;
  }

  int failed = 0;
  {
    EngineOptions engineOptions;
    if (!options.assetsDir.empty()) engineOptions.assetsDir = options.assetsDir;
    engineOptions.dataDir = data.directory.path().string();
    engineOptions.headless = options.headless;
    Engine engine(engineOptions);
    RegisterEngineTypes();
    if (options.configure) options.configure(engine);

    ScenarioRunner runner(engine, options, file, out);
    runner.Run(parsed.commands);
    out << runner.Summary() << "\n";
    out.flush();
    failed = runner.failed();
  }
  // The engine is gone by now, so the preference file is closed before its folder goes.
  if (data.directory.temporary()) data.directory.Remove();
  return failed == 0 ? 0 : 1;
}

}  // namespace fc
