-- The dialog lines, in the split pack: its modules keep their chunk layer until they are required.
return {
  welcome = "Welcome, traveller.",
  farewell = "Safe travels.",
}
