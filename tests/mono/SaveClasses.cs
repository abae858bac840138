// The save record classes exactly as the game declares them for the binary formatter: no namespace,
// public fields in declaration order, nested records inside their outer classes. The C++ codec must
// read and write the very bytes that these produce.
using System;
using System.Collections.Generic;

[Serializable]
public enum SaveDataVersion { unasigned = 0, v1 = 1, v2 = 2, v3 = 3, v4 = 4 }

[Serializable]
public class SaveData
{
    public SaveDataVersion version;
    public string gameversion;
    public string debugString;
    public bool saveSuccessful;
    public bool cheated;
}

[Serializable]
public class SaveData_v1 : SaveData
{
    public List<Saveable_Vape_v1> player_vapes;
    public List<List<Item.Saveable_Item_v1>> inventory;
    public List<Data_Skill.Saveable_Skill_v1> skills;
    public List<Data_Map.Saveable_MapInfo_v1> maps;
    public int player_XP;
    public int player_level;
    public int player_skillPoints;
}

[Serializable]
public class SaveData_v2 : SaveData
{
    public List<Saveable_Vape_v1> player_vapes;
    public List<List<Item.Saveable_Item_v1>> inventory;
    public List<Data_Skill.Saveable_Skill_v1> skills;
    public List<Data_Map.Saveable_MapInfo_v1> maps;
    public List<Collectible.Saveable_Collectibles_v1> collectibles;
    public List<Recipe.Saveable_Recipes_v1> recipes;
    public List<Data_InventoryManager.ItemBonusInfo> itemBonusInfo;
    public int player_XP;
    public int player_level;
    public int player_skillPoints;
    public int player_coins;
    public int player_pcoins;
    public int xpBoost;
    public double nextSpinDate;
    public double xpEndDate;
    public double nextDiscount;
}

[Serializable]
public class Saveable_Vape_v1
{
    public int index;
    public string name;
    public bool charging;
    public List<Saveable_ItemSlot_v1> SavedItemSlots;
}

[Serializable]
public class Saveable_ItemSlot_v1
{
    public string slotKey;
    public int typeIndex;
    public Item.Saveable_Item_v1 item;
}

public class Item
{
    [Serializable]
    public class Saveable_Item_v1
    {
        public int index;
        public string typeString;
        public int typeIndex;
        public float float_1;
        public float float_2;
        public float[] floatArray_1;
        public float[] floatArray_2;
    }
}

public class Data_Skill
{
    [Serializable]
    public class Saveable_Skill_v1
    {
        public int level;
        public string typeString;
        public int typeIndex;
    }
}

public class Data_Map
{
    [Serializable]
    public class Saveable_MapInfo_v1
    {
        public string key;
        public bool boolean_1;
        public float floatVariable_1;
        public float[] floatArray_1;
        public float[] floatArray_2;
    }
}

public class Collectible
{
    [Serializable]
    public class Saveable_Collectibles_v1
    {
        public string key;
    }
}

public class Recipe
{
    [Serializable]
    public class Saveable_Recipes_v1
    {
        public string key;
    }
}

public class Data_InventoryManager
{
    [Serializable]
    public class ItemBonusInfo
    {
        public string type;
        public int index;
        public int discount;
    }
}
