local function f(x)
    return x + 1
end
local acc = 0
for i = 1, 1000000 do
    acc = f(acc)
end
return acc
