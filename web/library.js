// The page's additions to the program's runtime, linked with --js-library.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas's backing store at its CSS size times this ratio, at the start and
  // on every resize (a rotation, a zoom), so the game draws at the screen's own pixels. Past 3
  // a phone's text is no sharper and every frame only fills more pixels: capped there (the page
  // may set Module.maxPixelRatio).
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, Module['maxPixelRatio'] || 3);
  },
  // SDL would resume its new audio context on a touch's start, which is no gesture on a
  // phone: every touch logs a refusal. The page resumes it on a release instead (page.js).
  $autoResumeAudioContext: function(ctx) {
    if (Module['onAudioContext']) Module['onAudioContext'](ctx);
  },
});
