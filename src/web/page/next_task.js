// Resolves in a task of its own, after what the browser has queued
// meanwhile: key presses, clicks, a frame to draw.
export const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
