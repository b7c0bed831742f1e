// The page around the game: passes the address's options on, fits the portrait canvas to
// the window (a phone held upright fills its screen), starts sound on the first tap, and
// tells the game when the page is hidden or left, so the save is written and stored.
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const GAME_W = 540, GAME_H = 960;

  function fit() {
    const vw = window.visualViewport ? window.visualViewport.width : window.innerWidth;
    const vh = window.visualViewport ? window.visualViewport.height : window.innerHeight;
    const scale = Math.min(vw / GAME_W, vh / GAME_H);
    canvas.style.width = Math.floor(GAME_W * scale) + "px";
    canvas.style.height = Math.floor(GAME_H * scale) + "px";
  }
  window.addEventListener("resize", fit);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", fit);
  fit();

  function show(text) { status.textContent = text; }

  let args;
  try {
    args = queryArgs(window.location.search);
  } catch (e) {
    args = null;
    show(e.message);
    console.error("ballcascade: " + e.message);
  }

  // Browsers start audio only after a gesture; SDL resumes its context on one as well.
  function startSound() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) {
    window.addEventListener(type, startSound, { capture: true });
  }
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // A hidden page gets no animation frames, so the game is told directly.
  function hidden() { if (Module.calledRun && Module._bc_page_hidden) Module._bc_page_hidden(); }
  function shown() { if (Module.calledRun && Module._bc_page_shown) Module._bc_page_shown(); }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") hidden(); else shown();
  });
  window.addEventListener("pagehide", hidden);

  // Headless runs draw nothing; say so rather than leave a black canvas unexplained.
  const headlessNote = args && args.includes("--headless")
    ? "Playing headless, faster than real time: nothing is drawn.\nThe report goes to the console." : "";

  window.Module = {
    canvas: canvas,
    arguments: args || [],
    noInitialRun: args === null,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => show(text.replace(/\(\d+\/\d+\)/, "").trim() ? "Loading…" : headlessNote),
    onAbort: (what) => {
      show("The game stopped: " + what);
      console.error("ballcascade: aborted: " + what);
    },
    onGameExit: (code) => {
      console.log("ballcascade: exit " + code);
      show(code === 0 ? "" : "The game stopped (" + code + "); the console says why.");
    },
  };
})();
