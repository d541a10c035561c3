// For the unit tests under node: the files are emscripten's own (in memory, as the page's are),
// with the fixtures folder of the machine mounted at its own path; the variables that the
// tests read come from node's environment.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const fixtures = process.env.TABRXED_FIXTURES;
  if (fixtures !== undefined) {
    ENV.TABRXED_FIXTURES = fixtures;
    FS.mkdirTree(fixtures);
    FS.mount(NODEFS, { root: fixtures }, fixtures);
  }
});
