"""The equipment catalogue, in French and English: key, category, price and the words of every piece.

Prices climb in the same five steps in every category, so a full outfit of one piece per category costs between
80 and 400 stars (economy.py sets this against the stars a good player earns on the tour)."""
from registry import CATEGORY_NAMES, CHARACTER, GLASSES, GLOVES, HAT, PANTS, SEAT, TATOO, WINGS

LANGS = ("fr", "en")
DEFAULTS = ["glidy", "cloud", "no_glasses", "no_hat", "no_tatoo", "no_wings", "no_gloves", "no_pants"]
PRICES = [10, 15, 25, 35, 50]   # the five pieces to buy of a category, plainest first
NB = "\u00a0"                   # French puts a no-break space before ? ! : ;

# key, category, (French name, French line), (English name, English line); each category's default comes first,
# then its pieces in price order.
PIECES = [
    ("glidy", CHARACTER, ("Glidy", "La grenouille robot d’origine, réglages d’usine et bonne humeur de série."),
     ("Glidy", "The original robot frog. Factory settings, zero regrets.")),
    ("cow", CHARACTER, ("Grenouille meuh", "Des taches de vache sur une peau de grenouille. Le lait est en option."),
     ("Moo Frog", "Patches like a cow, croaks like a frog. Milk sold separately.")),
    ("leopard", CHARACTER, ("Grenouille léopard", f"Une vraie espèce, paraît-il. Les taches, elles, sont garanties{NB}!"),
     ("Leapard", "Spots built for leaping. Fastest frog on the savannah.")),
    ("tiger", CHARACTER, ("Grrrenouille", "Rayée comme un tigre. Elle rugit… enfin, elle coasse très fort."),
     ("Tiger Frog", "Stripes that roar. The croak stays a croak, though.")),
    ("zombie", CHARACTER, ("Zombie", "Recousue après une sale journée. Pas de cerveaux, merci, juste des mouches."),
     ("Zombie Frog", "Stitched back together after a rough day. Braaains? No thanks. Flies.")),
    ("circuit", CHARACTER, ("Surcadencée", "Les circuits à l’extérieur, pour que tout le monde les admire."),
     ("Overclocked", "Circuits on the outside, where everyone can admire them.")),

    ("cloud", SEAT, ("Nuage", "Moelleux, fidèle et garanti sans averse. En principe."),
     ("Cloud", "Fluffy, loyal and guaranteed rain-free. Mostly.")),
    ("storm_cloud", SEAT, ("Nuage ronchon", "Le même siège, en plus grognon. Il gronde quand on s’assoit dessus."),
     ("Grumpy Cloud", "Same seat, worse mood. It rumbles when you sit down.")),
    ("swim_ring", SEAT, ("Bouée", f"Mode vacances activé. Les mouches ne sont pas invitées à la piscine{NB}!"),
     ("Swim Ring", "Holiday mode on. The flies are not invited to this pool party.")),
    ("magic_carpet", SEAT, ("Tapis volant", "Tissé main, vole sans bruit et ne craint pas l’aspirateur."),
     ("Magic Carpet", "Hand-woven, hovers beautifully, never needs vacuuming.")),
    ("rubber_duck", SEAT, ("Canard de bain", "Fait «\u00a0pouic\u00a0» au décollage. Terriblement intimidant."),
     ("Rubber Duck", "Squeaks on take-off. Utterly terrifying.")),
    ("flying_saucer", SEAT, ("Soucoupe volante", "Empruntée à un tout petit extraterrestre. Il aimerait la récupérer."),
     ("Flying Saucer", "Borrowed from a very small alien. He would like it back.")),

    ("no_glasses", GLASSES, ("Sans lunettes", "Rien entre tes yeux et les mouches."),
     ("No Glasses", "Nothing between your eyes and the flies.")),
    ("round_specs", GLASSES, ("Lunettes de prof", "Pour lire des traités sur les mouches et avoir l’air savant."),
     ("Professor Specs", "For reading fly encyclopaedias and looking clever.")),
    ("heart_glasses", GLASSES, ("Lunettes cœur", "Pour voir la vie en rose. Sauf les mouches."),
     ("Heart Shades", "Everything looks lovely through them. Except the flies.")),
    ("aviators", GLASSES, ("Lunettes d’aviateur", "As du nuage, vent de face et classe en prime."),
     ("Aviators", "Top frog. The cloud is your wingman.")),
    ("ski_goggles", GLASSES, ("Masque de ski", "Paré pour les avalanches de mouches et les pistes noires."),
     ("Ski Goggles", "Ready for fly blizzards and black runs.")),
    ("pixel_shades", GLASSES, ("Lunettes pixel", "Trop stylées pour ton écran. En 8 bits, s’il vous plaît."),
     ("Pixel Shades", "Deal with it. In glorious 8-bit.")),

    ("no_hat", HAT, ("Sans chapeau", "L’antenne prend l’air."),
     ("No Hat", "Let the antenna breathe.")),
    ("beanie", HAT, ("Bonnet à pompon", "L’antenne fait enfin un pompon parfait."),
     ("Bobble Beanie", "At last, the antenna makes a perfect bobble.")),
    ("cowboy_hat", HAT, ("Chapeau de cowboy", "Ce ciel est trop petit pour les mouches et moi."),
     ("Cowboy Hat", "This sky ain’t big enough for the flies and me.")),
    ("viking_helmet", HAT, ("Casque viking", "Des cornes pour la gloire, des rivets pour le style."),
     ("Viking Helmet", "Horns for glory, rivets for style. Raiding flies since forever.")),
    ("top_hat", HAT, ("Haut-de-forme", "Porté de travers, avec élégance. Monocle non fourni."),
     ("Top Hat", "Worn at a jaunty angle. Monocle sold separately.")),
    ("crown", HAT, ("Couronne", "Digne de la reine de la mare. Aucun bisou de prince exigé."),
     ("Royal Crown", "Fit for the ruler of the pond. No princess kiss required.")),

    ("no_tatoo", TATOO, ("Sans tatouage", "Un ventre tout neuf, pour l’instant."),
     ("No Tattoo", "A blank belly, for now.")),
    ("tattoo_heart", TATOO, ("Cœur fléché", "L’amour fait mal. Les mouches, encore plus."),
     ("Heart and Arrow", "Love hurts. Flies hurt more.")),
    ("tattoo_lightning", TATOO, ("Éclair", "Rapide comme l’éclair, bruyante comme le tonnerre."),
     ("Lightning Bolt", "Quick as lightning, loud as thunder.")),
    ("tattoo_swallow", TATOO, ("Hirondelle", "Un tatouage de vieux marin{0}: l’hirondelle revient toujours au port.".format(NB)),
     ("Swallow", "An old sailor’s tattoo: the bird always finds its way home.")),
    ("tattoo_skull", TATOO, ("Tête de mort", "Pirate des nuages. Les mouches sont prévenues."),
     ("Skull and Bones", "Pirate of the skies. The flies have been warned.")),
    ("tattoo_fly", TATOO, ("Mouche trophée", "Une mouche qui n’embêtera plus jamais personne."),
     ("Fly Trophy", "One fly that will never bother anyone again.")),

    ("no_wings", WINGS, ("Sans ailes", f"Pourquoi des ailes quand on a un nuage{NB}?"),
     ("No Wings", "Who needs wings when you have a cloud?")),
    ("fly_wings", WINGS, ("Ailes de mouche", "Le déguisement parfait. Personne ne se doutera de rien."),
     ("Fly Wings", "The perfect disguise. Nobody will suspect a thing.")),
    ("bat_wings", WINGS, ("Ailes de chauve-souris", "Idéales pour les rondes de nuit. Cape non fournie."),
     ("Bat Wings", "Ideal for night patrols. Cape not included.")),
    ("butterfly_wings", WINGS, ("Ailes de papillon", "Vole comme un papillon, pique comme… une grenouille robot."),
     ("Butterfly Wings", "Float like a butterfly, zap like a robot frog.")),
    ("angel_wings", WINGS, ("Ailes d’ange", "Un visage d’ange et un canon laser. Tout à fait angélique."),
     ("Angel Wings", "An angel’s face and a laser gun. Perfectly heavenly.")),
    ("jet_wings", WINGS, ("Ailes à réaction", "Deux turbines, zéro carburant, cent pour cent frime."),
     ("Jet Wings", "Twin turbines, no fuel, one hundred percent showing off.")),

    ("no_gloves", GLOVES, ("Mains nues", "Doigts collants, comme la nature l’a voulu."),
     ("Bare Hands", "Sticky fingers, just as nature intended.")),
    ("oven_mitts", GLOVES, ("Maniques", "Pour manier les lasers brûlants. Et les gâteaux."),
     ("Oven Mitts", "For handling red-hot lasers. And cookies.")),
    ("cartoon_gloves", GLOVES, ("Gants de dessin animé", "Quatre doigts, blanc impeccable, parfaits pour saluer la foule."),
     ("Cartoon Gloves", "Four fingers, spotless white, made for waving at the crowd.")),
    ("boxing_gloves", GLOVES, ("Gants de boxe", "Direct du gauche, crochet du droit, coassement final."),
     ("Boxing Gloves", "Jab, jab, uppercut, croak.")),
    ("foam_fingers", GLOVES, ("Mains en mousse", f"On est les champions{NB}! Surtout pendant les sauts."),
     ("Foam Fingers", "We’re number one! Best waved mid-jump.")),
    ("gauntlets", GLOVES, ("Gantelets", "Acier forgé. Un peu excessif contre des mouches, mais quelle allure."),
     ("Knight Gauntlets", "Forged steel. A bit much for flies, but what style.")),

    ("no_pants", PANTS, ("Sans-culotte", "Tenue révolutionnaire réglementaire{0}: rien du tout.".format(NB)),
     ("No Pants", "Frogs have never worn any. Why start now?")),
    ("swim_trunks", PANTS, ("Maillot de bain", "Pour les grenouilles qui prennent la mare au sérieux."),
     ("Swim Trunks", "For frogs who take the pond seriously.")),
    ("heart_boxers", PANTS, ("Caleçon à cœurs", "Personne n’est censé le voir. Tout le monde le voit."),
     ("Heart Boxers", "Nobody is supposed to see them. Everybody does.")),
    ("kilt", PANTS, ("Kilt", f"Et dessous{NB}? Une vraie grenouille ne le dit jamais."),
     ("Kilt", "And underneath? A true frog never tells.")),
    ("tutu", PANTS, ("Tutu", f"Le Lac des cygnes{NB}? La Mare aux grenouilles. Une pirouette, et feu{NB}!"),
     ("Tutu", "Swan Lake? Frog Pond. One pirouette, then fire!")),
    ("super_briefs", PANTS, ("Slip de super-héros", "Par-dessus le reste, comme tout vrai héros."),
     ("Super Briefs", "Worn on the outside, like every true hero.")),
]


def items(lang):
    """The catalogue of one language, in file order: each category's default, then its pieces by price."""
    col = LANGS.index(lang)
    out, rank = [], {}
    for key, cat, *words in PIECES:
        name, line = words[col]
        if key in DEFAULTS:
            cost = 0
        else:
            rank[cat] = rank.get(cat, -1) + 1
            cost = PRICES[rank[cat]]
        out.append({"key": key, "category": cat, "name": name, "description": line, "cost": cost, "visible": True})
    return out


if __name__ == "__main__":
    for i in items("en"):
        print(f"{CATEGORY_NAMES[i['category']]:10} {i['key']:18} {i['cost']:3}  {i['name']}")
