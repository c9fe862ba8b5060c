-- The item table: one record per item, by id. Generated from the design sheets in a real game.
return {
  [1] = {id = 1, name = "Copper Coin", price = 1},
  [2] = {id = 2, name = "Healing Herb", price = 12},
  [3] = {id = 3, name = "Iron Sword", price = 150},
  [4] = {id = 4, name = "Silver Ring", price = 300},
}
